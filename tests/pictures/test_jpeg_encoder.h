#pragma once
// Makes small JPEG files for the decoder tests, straight through libjpeg.

#include <vector>

namespace testing_support {

// pixels: rows top-down, width * components bytes each; components 1 or 3.
std::vector<unsigned char> EncodeJpeg(int width, int height, int components,
                                      const std::vector<unsigned char>& pixels,
                                      bool progressive = false);

}  // namespace testing_support
