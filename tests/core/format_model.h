#pragma once
// An independent model of the root formatting: glibc's printf gives the 18
// significant digits rounded ties-to-even from the exact binary value; the
// rest is done on the digit string. The printf step is the expensive one, so
// it is done once per value and shared by both patterns.

#include <string>

namespace testing_support {

struct ModelDigits {
    bool zero = false;
    bool negative = false;
    std::string digits;  // 18 significant digits
    int exponent = 0;    // value = 0.digits x 10^exponent
};

// The 18 significant digits of `value`, from printf.
ModelDigits Digits(float value);

// The text for `places` decimals (2 or 3), with "." as the separator.
std::string ModelText(const ModelDigits& value, int places);

inline std::string Model(float value, int places) { return ModelText(Digits(value), places); }

}  // namespace testing_support
