// The decoder with every component layout a file can carry: the four that can
// be drawn come out at their size with their stored samples, any other layout
// and pictures over the limit raise EJPEG with libjpeg's number. The same
// table as the JPEG picture's test, which adds the colours drawn; this one
// needs no windowing library and runs on every platform.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "jpeg/jpeg_decoder.h"
#include "jpeg_layout_cases.h"

namespace {

using testing_support::kLayoutHeight;
using testing_support::kLayoutWidth;
using testing_support::kPictureBytesPerPixel;

TEST(JpegLayouts, DrawableLayoutsKeepTheirSamples) {
    for (const auto& layout : testing_support::DrawableLayouts()) {
        SCOPED_TRACE(layout.name);
        const auto image = vcl::jpeg::Decode(layout.Data(), kPictureBytesPerPixel);
        ASSERT_EQ(image.width, kLayoutWidth);
        ASSERT_EQ(image.height, kLayoutHeight);
        ASSERT_EQ(image.components, static_cast<int>(layout.sample.size()));
        EXPECT_EQ(image.components == 1, layout.grayscale);
        const std::size_t at =
            (std::size_t{8} * kLayoutWidth + 12) * static_cast<std::size_t>(image.components);
        for (std::size_t k = 0; k < layout.sample.size(); ++k) {
            EXPECT_LE(std::abs(image.pixels[at + k] - layout.sample[k]), 6) << "channel " << k;
        }
    }
}

TEST(JpegLayouts, OtherLayoutsAndHugePicturesRaiseEjpeg) {
    for (const auto& picture : testing_support::RefusedPictures()) {
        SCOPED_TRACE(picture.name);
        try {
            vcl::jpeg::Decode(picture.data, kPictureBytesPerPixel);
            ADD_FAILURE() << "decoded";
        } catch (const vcl::jpeg::EJPEG& e) {
            EXPECT_EQ(e.MessageNumber(), picture.code);
            EXPECT_EQ(e.Message(), "JPEG error #" + std::to_string(picture.code));
        }
    }
}

}  // namespace
