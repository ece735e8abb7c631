/*
 * Builds the expected text of a formatted single by working on its decimal digits. Digits turns
 * the value into 18 digits and a decimal exponent; ModelText then cuts that string at the wanted
 * place, rounds it and sets the point. Rounding happens twice: printf rounds to 18 digits, then
 * the first dropped digit decides, with halves going away from zero.
 */
#include "format_model.h"

#include <cstdio>
#include <string>

namespace testing_support {

ModelDigits Digits(float value) {
    ModelDigits result;
    if (value == 0.0F) {
        // The sign is left unset, so -0.0 reads the same as 0.0.
        result.zero = true;
        return result;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", static_cast<long double>(value));
    const std::string text = buffer;
    result.negative = text[0] == '-';
    const std::size_t at = result.negative ? 1 : 0;
    result.digits = text.substr(at, 1) + text.substr(at + 2, 17);
    // printf puts one digit before the point, the model none, hence the + 1: 1.5 prints with e+00
    // and gets exponent 1.
    result.exponent = std::stoi(text.substr(text.find('e') + 1)) + 1;
    return result;
}

std::string ModelText(const ModelDigits& value, int places) {
    if (value.zero) return "0." + std::string(static_cast<std::size_t>(places), '0');
    const bool negative = value.negative;
    const std::string& digits = value.digits;
    const int exponent = value.exponent;

    const auto roundDigits = [](std::string kept, char firstDropped, int& exp) {
        // Trailing nines turn to zeros and carry: "9999" before a '6' becomes "10000". With no
        // digit kept, rounding up gives "1".
        if (firstDropped >= '5') {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                kept[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) {
                kept = "1" + kept;
                ++exp;
            } else {
                ++kept[static_cast<std::size_t>(i)];
            }
        }
        return kept;
    };
    if (exponent > 18) {
        int e = exponent;
        std::string kept = roundDigits(digits.substr(0, 15), digits[15], e);
        // After a carry there are 16 digits ending in 0, so the cut loses nothing.
        kept = kept.substr(0, 15);
        while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
        std::string out = negative ? "-" : "";
        out += kept.substr(0, 1);
        if (kept.size() > 1) out += "." + kept.substr(1);
        return out + "E" + std::to_string(e - 1);
    }
    const int k = exponent + places;
    if (k < 0) return "0." + std::string(static_cast<std::size_t>(places), '0');
    std::string kept;
    int e = exponent;
    if (k >= 18) {
        kept = digits + std::string(static_cast<std::size_t>(k - 18), '0');
    } else {
        kept = roundDigits(digits.substr(0, static_cast<std::size_t>(k)),
                           digits[static_cast<std::size_t>(k)], e);
    }
    // `kept` now holds the magnitude times 10^places, without leading zeros.
    while (kept.size() < static_cast<std::size_t>(places) + 1) kept = "0" + kept;
    const std::string integer = kept.substr(0, kept.size() - static_cast<std::size_t>(places));
    const std::string fraction = kept.substr(kept.size() - static_cast<std::size_t>(places));
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    // The sign is decided after rounding: -0.0004F at three places keeps no digits and gives
    // "0.000".
    return (negative && !zero ? "-" : "") + integer + "." + fraction;
}

}  // namespace testing_support
