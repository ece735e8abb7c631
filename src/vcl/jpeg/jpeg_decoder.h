#pragma once
// Decodes a JPEG file held in memory, at full scale.

#include <span>
#include <vector>

#include "vcl/jpeg/ejpeg.h"

namespace vcl::jpeg {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int components = 0;                 // 1 gray, 3 RGB, 4 CMYK
    std::vector<unsigned char> pixels;  // rows top-down, width * components bytes each
};

// Throws EJPEG for anything libjpeg rejects, for data it only warns about
// (a cut-off or damaged stream would otherwise come back padded with grey),
// and for pictures wider or taller than 16384 pixels.
DecodedImage Decode(std::span<const unsigned char> data);

}  // namespace vcl::jpeg
