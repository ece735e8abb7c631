// Damaged input: every failure is an EJPEG carrying libjpeg's message number,
// nothing is printed, nothing crashes, nothing leaks (run under the asan
// preset for the last two).

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "assets/assets.h"
#include "test_jpeg_encoder.h"
#include "vcl/jpeg/jpeg_decoder.h"

namespace {

using vcl::jpeg::Decode;
using vcl::jpeg::EJPEG;
using Bytes = std::vector<unsigned char>;

Bytes Emblem() {
    const auto stored = assets::EmblemJpeg();
    return Bytes(stored.begin(), stored.end());
}

std::size_t FindMarker(const Bytes& data, unsigned char code) {
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        if (data[i] == 0xFF && data[i + 1] == code) return i;
    }
    ADD_FAILURE() << "marker FF " << std::hex << int{code} << " not found";
    return 0;
}

// First byte of entropy-coded data after the start-of-scan header.
std::size_t ScanDataStart(const Bytes& data) {
    const std::size_t sos = FindMarker(data, 0xDA);
    return sos + 2 + static_cast<std::size_t>(data[sos + 2] << 8 | data[sos + 3]);
}

Bytes WithSize(Bytes data, unsigned width, unsigned height) {
    const std::size_t sof = FindMarker(data, 0xC0);
    data[sof + 5] = static_cast<unsigned char>(height >> 8);
    data[sof + 6] = static_cast<unsigned char>(height & 0xFF);
    data[sof + 7] = static_cast<unsigned char>(width >> 8);
    data[sof + 8] = static_cast<unsigned char>(width & 0xFF);
    return data;
}

Bytes Garbage() {
    std::mt19937 random(12345);
    Bytes bytes(2000);
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    bytes[0] = 0x00;  // whatever the seed gives, not a JPEG start
    return bytes;
}

constexpr int kAnyCode = -1;

struct DamageCase {
    std::string name;
    Bytes data;
    int expectedCode;
};

std::vector<DamageCase> DamageCases() {
    const Bytes emblem = Emblem();
    const std::size_t scan = ScanDataStart(emblem);
    Bytes flippedStart = emblem;
    flippedStart[1] ^= 0xFF;
    Bytes badHuffmanTable = emblem;
    const std::size_t dht = FindMarker(emblem, 0xC4);
    for (std::size_t i = dht + 5; i < dht + 21; ++i) badHuffmanTable[i] = 0xFF;  // code counts
    Bytes badQuantTable = emblem;
    badQuantTable[FindMarker(emblem, 0xDB) + 4] = 0x07;  // table number 7
    return {
        {"empty", {}, JERR_INPUT_EMPTY},
        {"garbage", Garbage(), JERR_NO_SOI},
        {"start marker flipped", flippedStart, JERR_NO_SOI},
        {"only the start marker", Bytes(emblem.begin(), emblem.begin() + 2), kAnyCode},
        {"cut inside the headers", Bytes(emblem.begin(), emblem.begin() + 100), kAnyCode},
        {"cut right after the scan header",
         Bytes(emblem.begin(), emblem.begin() + static_cast<std::ptrdiff_t>(scan)), kAnyCode},
        {"cut inside the Huffman data",
         Bytes(emblem.begin(),
               emblem.begin() + static_cast<std::ptrdiff_t>((scan + emblem.size()) / 2)),
         JWRN_JPEG_EOF},
        {"end marker missing", Bytes(emblem.begin(), emblem.end() - 2), JWRN_JPEG_EOF},
        {"wider than 16384", WithSize(emblem, 16385, 153), JERR_IMAGE_TOO_BIG},
        {"taller than 16384", WithSize(emblem, 153, 60000), JERR_IMAGE_TOO_BIG},
        {"zero height", WithSize(emblem, 153, 0), kAnyCode},
        {"broken Huffman table", badHuffmanTable, JERR_BAD_HUFF_TABLE},
        {"quantisation table number out of range", badQuantTable, kAnyCode},
    };
}

TEST(JpegDamage, EachDamageRaisesEjpegWithLibjpegsMessageNumber) {
    const std::regex message("JPEG error #[0-9]+");
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name + " (" + std::to_string(c.data.size()) + " bytes)");
        testing::internal::CaptureStderr();
        try {
            const auto image = Decode(c.data);
            ADD_FAILURE() << "decoded to " << image.width << " x " << image.height;
        } catch (const EJPEG& error) {
            EXPECT_TRUE(std::regex_match(error.Message(), message)) << error.Message();
            EXPECT_EQ(error.ClassName(), "EJPEG");
            EXPECT_EQ(error.Message(), "JPEG error #" + std::to_string(error.MessageNumber()));
            if (c.expectedCode != kAnyCode) {
                EXPECT_EQ(error.MessageNumber(), c.expectedCode);
            }
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "libjpeg printed a message";
    }
}

TEST(JpegDamage, FaultIsACoreExceptionForTheErrorReport) {
    try {
        Decode(Garbage());
        FAIL() << "garbage decoded";
    } catch (const runtime::Exception& error) {
        EXPECT_EQ(error.ClassName(), "EJPEG");
        EXPECT_EQ(error.Message(), "JPEG error #" + std::to_string(JERR_NO_SOI));
    }
}

// Every single header byte inverted in turn: the decoder either succeeds with
// a sane picture or raises EJPEG; anything else (crash, other exception, a
// leak under the asan preset) is a fault.
TEST(JpegDamage, InvertingAnyHeaderByteNeverEscapesAsAnythingButEjpeg) {
    const Bytes emblem = Emblem();
    const std::size_t headerEnd = ScanDataStart(emblem) + 64;
    for (std::size_t i = 0; i < headerEnd; ++i) {
        Bytes damaged = emblem;
        damaged[i] ^= 0xFF;
        try {
            const auto image = Decode(damaged);
            EXPECT_EQ(image.pixels.size(),
                      static_cast<std::size_t>(image.width * image.height * image.components))
                << "byte " << i;
        } catch (const EJPEG&) {
        } catch (const std::exception& other) {
            ADD_FAILURE() << "byte " << i << ": " << other.what();
        }
    }
}

}  // namespace
