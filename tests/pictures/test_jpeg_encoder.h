#pragma once
// Makes small JPEG files for the decoder tests, straight through libjpeg.

#include <vector>

namespace testing_support {

// How a progressive picture is split into scans.
enum class ScanScript {
    Standard,               // libjpeg's own: spectral selection and successive approximation
    SpectralSelectionOnly,  // the DC scan, then each component's AC coefficients in one scan
};

struct JpegOptions {
    bool progressive = false;
    ScanScript scans = ScanScript::Standard;
    // Four components stored as YCCK instead of CMYK (both get Adobe's marker).
    bool ycck = false;
    // A restart marker every this many MCU rows; 0 for none.
    int restartRows = 0;
};

// pixels: rows top-down, width * components bytes each. 1 component is gray,
// 3 RGB (stored as YCbCr), 4 CMYK (stored as written, or YCCK); any other
// count is stored without a colour space.
std::vector<unsigned char> EncodeJpeg(int width, int height, int components,
                                      const std::vector<unsigned char>& pixels,
                                      JpegOptions options);

inline std::vector<unsigned char> EncodeJpeg(int width, int height, int components,
                                             const std::vector<unsigned char>& pixels,
                                             bool progressive = false) {
    return EncodeJpeg(width, height, components, pixels, JpegOptions{.progressive = progressive});
}

}  // namespace testing_support
