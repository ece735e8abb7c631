#pragma once
// Where `long double` is the x87 80-bit format (x86-64, i386), the hardware is
// the reference the software extended format is held against, bit for bit.
// RESOLVENTE_HAS_X87_REFERENCE says whether this is such a machine.

#include <cfloat>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define RESOLVENTE_HAS_X87_REFERENCE 1

#include <cstdint>
#include <cstring>

#include "runtime/extended.h"

namespace testing_support {

// The 80 bits of an x87 value: the significand in the first eight bytes, the
// sign and exponent in the next two (little-endian); the padding is ignored.
inline runtime::Extended FromLongDouble(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    return runtime::Extended::FromBits(signAndExponent, significand);
}

inline long double ToLongDouble(runtime::Extended value) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = value.Significand();
    const std::uint16_t signAndExponent = value.SignAndExponent();
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + 8, &signAndExponent, sizeof signAndExponent);
    long double result = 0;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

}  // namespace testing_support

#else
#define RESOLVENTE_HAS_X87_REFERENCE 0
#endif
