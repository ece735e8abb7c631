#pragma once
// Decodes a JPEG file held in memory, at full scale.

#include <cstddef>
#include <span>
#include <vector>

#include "jpeg/ejpeg.h"

namespace vcl::jpeg {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int components = 0;                 // 1 gray, 3 RGB, 4 CMYK (as stored), nothing else
    std::vector<unsigned char> pixels;  // rows top-down, width * components bytes each
};

// Everything one decode may hold at once: the decoded samples, the copy the
// caller makes of them (`keptBytesPerPixel`) and libjpeg's working memory
// (a progressive picture keeps every coefficient, 2 bytes a sample). With the
// layer's 32-bit copy, 256 MiB takes 53 megapixels in gray, 38 in colour, 33
// in CMYK: an 8K screen (7680 x 4320) in every baseline layout, a
// 24-megapixel camera photo even when progressive, more than any window can
// show. Beyond it a picture is refused from its header, before anything is
// allocated. Peak use is this plus libjpeg's row buffers (under 2 MB at the
// widest) plus the file itself.
inline constexpr std::size_t kMaxDecodeBytes = std::size_t{256} << 20;
// No side above this, whatever the pixel count.
inline constexpr int kMaxSide = 16384;
// No more scans than this. A progressive scan costs a pass over every block
// of the picture, even when its data is a few bytes (an end-of-band run
// covers thousands of blocks), so a small file repeating one scan could hold
// the first paint for as long as it likes: 6.5 ms a scan at 53 megapixels.
// libjpeg's standard scripts write 6 scans (gray), 10 (colour) or 18
// (CMYK), and encoders that tune the script for size pick among scripts of
// that length; 100 leaves a wide margin and bounds the time spent on scans
// at about 0.65 s for the largest picture allowed.
inline constexpr int kMaxScans = 100;
// The message number raised beyond kMaxScans. libjpeg has no message of its
// own for it; its codes stay below 200 in every version, and its sample
// programs number their own messages from 1000, so 2000 is ours alone.
inline constexpr int kTooManyScans = 2000;

// libjpeg's message number ("Unsupported color conversion request") raised
// for a component layout other than 1 (gray), 3 (RGB or YCbCr) and 4 (CMYK or
// YCCK): nothing else can be drawn.
extern const int kUnsupportedLayout;
// libjpeg's message number ("Maximum supported image dimension is %u
// pixels") raised for a picture over kMaxSide or over kMaxDecodeBytes.
extern const int kTooBig;

// Throws EJPEG for anything libjpeg rejects, for data it only warns about
// (a cut-off or damaged stream would otherwise come back padded with grey),
// for a layout it cannot draw (kUnsupportedLayout), for pictures over
// the limits above (kTooBig; a progressive picture whose coefficients do
// not fit raises libjpeg's own "Backing store not supported") and for
// files of more than kMaxScans scans (kTooManyScans).
// `keptBytesPerPixel` is what the caller will allocate per pixel while the
// result is alive; it counts against kMaxDecodeBytes.
DecodedImage Decode(std::span<const unsigned char> data, std::size_t keptBytesPerPixel = 0);

}  // namespace vcl::jpeg
