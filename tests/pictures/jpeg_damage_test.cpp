// Damaged input: every failure is an EJPEG carrying libjpeg's message number,
// nothing is printed, nothing crashes, nothing leaks (run under the asan
// preset for the last two).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "assets/assets.h"
#include "jpeg/jpeg_decoder.h"
#include "resident_memory.h"
#include "test_jpeg_encoder.h"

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

// `frame` is the start-of-frame marker: C0 baseline, C2 progressive.
Bytes WithSize(Bytes data, unsigned width, unsigned height, unsigned char frame = 0xC0) {
    const std::size_t sof = FindMarker(data, frame);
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

// A small picture of `components` components, colour space by count (see
// EncodeJpeg).
Bytes Made(int components, testing_support::JpegOptions options = {}) {
    const int width = 16;
    const int height = 8;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * components));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
    return testing_support::EncodeJpeg(width, height, components, pixels, options);
}

// A progressive picture whose last scan is repeated until the file holds
// `scans` scans. Its last scan has no successive approximation, so a
// repeat is a valid scan again, not damage libjpeg warns about.
Bytes WithScans(int scans) {
    Bytes data =
        Made(1, {.progressive = true, .scans = testing_support::ScanScript::SpectralSelectionOnly});
    constexpr int kMadeScans = 2;  // DC, then AC 1-63
    std::size_t lastScan = 0;
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        if (data[i] == 0xFF && data[i + 1] == 0xDA) lastScan = i;
    }
    const std::size_t end = data.size() - 2;  // the end-of-image marker
    EXPECT_TRUE(lastScan > 0 && data[end] == 0xFF && data[end + 1] == 0xD9);
    const Bytes scan(data.begin() + static_cast<std::ptrdiff_t>(lastScan),
                     data.begin() + static_cast<std::ptrdiff_t>(end));
    Bytes repeated(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(end));
    for (int i = kMadeScans; i < scans; ++i)
        repeated.insert(repeated.end(), scan.begin(), scan.end());
    repeated.insert(repeated.end(), {0xFF, 0xD9});
    return repeated;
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
        // Only gray, RGB/YCbCr and CMYK/YCCK can be drawn.
        {"two components", Made(2), JERR_CONVERSION_NOTIMPL},
        {"five components", Made(5), JERR_CONVERSION_NOTIMPL},
        {"two components, progressive", Made(2, {.progressive = true}), JERR_CONVERSION_NOTIMPL},
        // 16384 x 16384 gray is exactly the limit on its own; refused before
        // any sample is allocated once a progressive picture's coefficients
        // have to fit in what is left.
        {"progressive, coefficients over the limit",
         WithSize(Made(1, {.progressive = true}), 16384, 16384, 0xC2), JERR_NO_BACKING_STORE},
        {"progressive, 12000 x 12000 colour",
         WithSize(Made(3, {.progressive = true}), 12000, 12000, 0xC2), JERR_IMAGE_TOO_BIG},
        // A scan bomb: one scan repeated, each repeat a pass over every block.
        {"one scan over the limit", WithScans(vcl::jpeg::kMaxScans + 1), vcl::jpeg::kTooManyScans},
        {"last scan repeated 3000 times", WithScans(3000), vcl::jpeg::kTooManyScans},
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

int FaultCode(const Bytes& data, std::size_t keptBytesPerPixel) {
    try {
        const auto image = Decode(data, keptBytesPerPixel);
        ADD_FAILURE() << "decoded to " << image.width << " x " << image.height;
    } catch (const EJPEG& error) {
        return error.MessageNumber();
    }
    return 0;
}

// The limit counts the samples and the caller's copy together, from the
// header: the pictures here are refused (or not) without being decoded.
TEST(JpegLimits, DecodedSamplesAndTheCallersCopyShareOneLimit) {
    using vcl::jpeg::kMaxDecodeBytes;
    // 16 x 8 pixels, 1 byte each: the caller may keep up to limit/128 - 1
    // bytes a pixel.
    const Bytes small = Made(1);
    const std::size_t fits = kMaxDecodeBytes / 128 - 1;
    EXPECT_NO_THROW(Decode(small, fits));
    EXPECT_EQ(FaultCode(small, fits + 1), JERR_IMAGE_TOO_BIG);
    EXPECT_EQ(FaultCode(small, ~std::size_t{0}), JERR_IMAGE_TOO_BIG);

    // 8192 x 6600 gray alone is under the limit (the stream then runs out);
    // with a 32-bit copy per pixel it is over and refused from the header.
    const Bytes huge = WithSize(Emblem(), 8192, 6600);
    EXPECT_NE(FaultCode(huge, 0), JERR_IMAGE_TOO_BIG);
    EXPECT_EQ(FaultCode(huge, 4), JERR_IMAGE_TOO_BIG);
    EXPECT_EQ(vcl::jpeg::kTooBig, JERR_IMAGE_TOO_BIG);
    EXPECT_EQ(vcl::jpeg::kUnsupportedLayout, JERR_CONVERSION_NOTIMPL);
}

// A file of a few hundred bytes declaring the largest gray picture the
// limit takes (53 MB of samples) runs out of data in its first rows: what
// it claims on the way must be near its own size, not the samples'.
TEST(JpegLimits, ATinyFileDeclaringAHugePictureFailsWithoutClaimingItsSamples) {
    const Bytes tiny = WithSize(Made(1), 7300, 7300);
    ASSERT_LT(tiny.size(), 1000u);
    const std::size_t samples = std::size_t{7300} * 7300;
    const std::size_t before = testing_support::ResetPeakResident();
    EXPECT_EQ(FaultCode(tiny, sizeof(std::uint32_t)), JWRN_HIT_MARKER);
    const std::size_t claimed = testing_support::PeakResident() - before;
    // libjpeg's row buffers and, under AddressSanitizer, its bookkeeping of
    // the freed buffer stay well under a third of the samples.
    EXPECT_LT(claimed, samples / 3) << "peak resident growth " << claimed << " bytes";
}

// The limit leaves alone a file with exactly as many scans, and the same
// file in its made form: the repeats themselves are sound.
TEST(JpegLimits, AFileOfExactlyTheScanLimitDecodes) {
    for (const int scans : {2, vcl::jpeg::kMaxScans}) {
        SCOPED_TRACE(std::to_string(scans) + " scans");
        const auto image = Decode(WithScans(scans));
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 8);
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
            EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) *
                                               static_cast<std::size_t>(image.height) *
                                               static_cast<std::size_t>(image.components))
                << "byte " << i;
        } catch (const EJPEG&) {
        } catch (const std::exception& other) {
            ADD_FAILURE() << "byte " << i << ": " << other.what();
        }
    }
}

}  // namespace
