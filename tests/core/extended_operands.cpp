#include "extended_operands.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

namespace testing_support {
namespace {

using runtime::Extended;

constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::int64_t kOneField = Extended::kExponentBias;  // the field of 1.0
constexpr std::int64_t kLargestFinite = Extended::kMaxExponent - 1;

Extended Bits(std::int64_t field, std::uint64_t significand) {
    return Extended::FromBits(static_cast<std::uint16_t>(field), significand);
}

// m * 2^e for 0 < m < 2^64, exactly (the caller keeps it in the normal range).
Extended Exact(std::uint64_t m, std::int64_t e) {
    const int shift = std::countl_zero(m);
    return Bits(e - shift + kOneField + 63, m << shift);
}

// A positive finite single's value as significand * 2^exponent.
struct SingleParts {
    std::uint64_t significand;
    std::int64_t exponent;
};
SingleParts PartsOf(std::uint32_t bits) {
    const std::uint32_t field = (bits >> 23) & 0xFFU;
    const std::uint64_t fraction = bits & 0x7FFFFFU;
    return {field != 0 ? fraction | (1U << 23) : fraction, std::max<std::int64_t>(field, 1) - 150};
}

Extended WidenedSingle(std::uint32_t bits) {
    const SingleParts parts = PartsOf(bits);
    return Exact(parts.significand, parts.exponent);
}

void AddBothSigns(std::vector<Extended>& values, Extended magnitude) {
    values.push_back(magnitude);
    values.push_back(-magnitude);
}

}  // namespace

std::vector<Extended> EdgeOperands() {
    const std::initializer_list<Extended> magnitudes = {
        Bits(0, 0),
        // Subnormals: the smallest few (halved, they tie), middle ones, the largest.
        Bits(0, 1), Bits(0, 2), Bits(0, 3), Bits(0, 0x0000000100000001),
        Bits(0, 0x4000000000000000), Bits(0, 0x7FFFFFFFFFFFFFFF),
        // The smallest normals and the largest finite values.
        Bits(1, kIntegerBit), Bits(1, kIntegerBit | 1U), Bits(1, kAllOnes), Bits(2, kIntegerBit),
        Bits(kLargestFinite, kAllOnes), Bits(kLargestFinite, kAllOnes - 1),
        Bits(kLargestFinite, kIntegerBit), Bits(kLargestFinite - 1, kAllOnes),
        // 1, its neighbours, 2 - ulp (a carry into the exponent when rounded up), 2, 1/2.
        Bits(kOneField, kIntegerBit), Bits(kOneField, kIntegerBit | 1U),
        Bits(kOneField - 1, kAllOnes), Bits(kOneField, kAllOnes), Bits(kOneField + 1, kIntegerBit),
        Bits(kOneField - 1, kIntegerBit),
        // 1.5 and 1 + 3 ulp: their product with 1 + ulp lies exactly halfway
        // (1.5 + 1.5 ulp rounds up to even, 1.5 + 4.5 ulp down).
        Bits(kOneField, 0xC000000000000000), Bits(kOneField, kIntegerBit | 3U),
        Bits(kOneField + 1, 0xC000000000000000),
        // Against 1: one ulp, half an ulp (1 + 2^-64 ties to 1), 3 * 2^-65
        // (1 + 3 * 2^-65 rounds to 1 + 2^-63), just over half, a quarter, far below.
        Bits(kOneField - 63, kIntegerBit), Bits(kOneField - 64, kIntegerBit),
        Bits(kOneField - 64, 0xC000000000000000), Bits(kOneField - 64, kIntegerBit | 1U),
        Bits(kOneField - 65, kIntegerBit), Bits(kOneField - 200, kIntegerBit),
        // Their product is 2^-16384 * (an even 62-bit integer + 1/2 + 3 * 2^-66):
        // only the bits below 128 make it round up rather than to even.
        Bits(1, 0xFD5B9875B1F7D053), Bits(kOneField - 3, 0xC8D93F708164DB91),
        // Irregular significands.
        Bits(kOneField, 0xB504F333F9DE6484), Bits(kOneField + 63, kAllOnes),
        Bits(kOneField + 3, 0xAAAAAAAAAAAAAAAA), Bits(kOneField - 3, 0xD555555555555555),
        // Squares at the range's ends: 2^8192 squared overflows, (2^8192 - ulp)
        // squared does not; 2^-8191 squared is the smallest normal, 2^-8223
        // squared half the smallest subnormal (a tie to zero).
        Bits(kOneField + 8192, kIntegerBit), Bits(kOneField + 8191, kAllOnes),
        Bits(kOneField - 8191, kIntegerBit), Bits(kOneField - 8192, kIntegerBit),
        Bits(kOneField - 8223, kIntegerBit), Bits(kOneField - 8223, kIntegerBit | 1U),
        // Singles widened: the smallest and largest subnormal, the smallest
        // normal, the largest, 1 + its ulp, its half ulp; beyond its range.
        WidenedSingle(0x00000001), WidenedSingle(0x007FFFFF), WidenedSingle(0x00800000),
        WidenedSingle(0x7F7FFFFF), WidenedSingle(0x3F800001), WidenedSingle(0x33800000),
        Bits(kOneField + 128, kIntegerBit), Bits(kOneField - 150, kIntegerBit),
        // Infinity.
        Bits(Extended::kMaxExponent, kIntegerBit)};
    std::vector<Extended> values;
    for (const Extended magnitude : magnitudes) AddBothSigns(values, magnitude);
    // NaNs, quiet (bit 62 set) and signalling, both signs; some with equal
    // significands, so that only the sign tells them apart.
    for (const std::uint64_t nan : {0xC000000000000000, 0xC000000000000001, 0xFFFFFFFFFFFFFFFF,
                                    0x8000000000000001, 0xA000000000000000, 0xBFFFFFFFFFFFFFFF}) {
        AddBothSigns(values, Bits(Extended::kMaxExponent, nan));
    }
    return values;
}

std::vector<Extended> SingleRoundingEdges() {
    std::vector<Extended> values;
    for (const std::uint32_t lower :
         {0x00000000U, 0x00000001U, 0x00000002U, 0x003FFFFFU, 0x00400000U, 0x007FFFFEU, 0x007FFFFFU,
          0x00800000U, 0x00800001U, 0x3F7FFFFFU, 0x3F800000U, 0x3F800001U, 0x3FFFFFFFU, 0x7F7FFFFEU,
          0x7F7FFFFFU}) {
        // Halfway to the next single up (for the largest, to 2^128).
        const SingleParts parts = PartsOf(lower);
        const Extended middle = Exact(2 * parts.significand + 1, parts.exponent - 1);
        const std::int64_t field = middle.SignAndExponent();
        const Extended below = middle.Significand() == kIntegerBit
                                   ? Bits(field - 1, kAllOnes)
                                   : Bits(field, middle.Significand() - 1);
        for (const Extended magnitude : {middle, below, Bits(field, middle.Significand() + 1)}) {
            AddBothSigns(values, magnitude);
        }
        if (lower != 0) AddBothSigns(values, WidenedSingle(lower));
    }
    return values;
}

std::int64_t OperandSource::Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
}

// Uniform bits, runs of ones and zeros, a few bits set or cleared, random
// bits down to one set bit with zeros below (an exact half at that place),
// one bit, or none (a power of two once the integer bit is set).
std::uint64_t OperandSource::Pattern() {
    switch (Below(7)) {
        case 0:
            return Random();
        case 1: {
            std::uint64_t value = 0;
            bool ones = Below(2) == 0;
            for (std::int64_t place = 0; place < 64;) {
                const std::int64_t length = std::min<std::int64_t>(Between(1, 24), 64 - place);
                if (ones) value |= (kAllOnes >> (64 - length)) << place;
                place += length;
                ones = !ones;
            }
            return value;
        }
        case 2:
        case 3: {
            std::uint64_t value = 0;
            for (auto count = Between(0, 3); count >= 0; --count) value |= 1ULL << Below(64);
            return Below(2) == 0 ? value : ~value;
        }
        case 4: {
            const auto place = static_cast<int>(Below(64));
            const std::uint64_t below = place == 63 ? kAllOnes : (2ULL << place) - 1;
            return (Random() & ~below) | (1ULL << place);
        }
        case 5:
            return 1ULL << Below(64);
        default:
            return 0;
    }
}

// Around 1, near the subnormal boundary, near the overflow, or anywhere.
std::int64_t OperandSource::ExponentField() {
    switch (Below(6)) {
        case 0:
        case 1:
            return Between(kOneField - 70, kOneField + 70);
        case 2:
            return Between(0, 70);
        case 3:
            return Between(kLargestFinite - 70, kLargestFinite);
        default:
            return Between(0, kLargestFinite);
    }
}

Extended OperandSource::Finite(std::int64_t field) {
    field = std::clamp<std::int64_t>(field, 0, kLargestFinite);
    std::uint64_t significand = Pattern();
    significand = field == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
    const Extended magnitude = Bits(field, significand);
    return Below(2) == 0 ? magnitude : -magnitude;
}

Extended OperandSource::Value() {
    if (Below(16) != 0) return Finite(ExponentField());
    const Extended special = [&] {
        switch (Below(3)) {
            case 0:
                return Bits(0, 0);
            case 1:
                return Bits(Extended::kMaxExponent, kIntegerBit);
            default: {
                const std::uint64_t payload = Pattern() & ~kIntegerBit;
                return Bits(Extended::kMaxExponent, kIntegerBit | (payload != 0 ? payload : 1U));
            }
        }
    }();
    return Below(2) == 0 ? special : -special;
}

std::pair<Extended, Extended> OperandSource::Pair() {
    const Extended x = Value();
    const std::int64_t field = x.SignAndExponent() & Extended::kMaxExponent;
    if (field == Extended::kMaxExponent || x.IsZero()) return {x, Value()};
    switch (Below(6)) {
        case 0:
        case 1:
            return {x, Value()};
        case 2:
        case 3: {
            // Within one significand's width, or two (the alignment then
            // shifts every bit of the smaller one below the rounding place).
            const std::int64_t reach = Below(2) == 0 ? 66 : 130;
            Extended y = Finite(field + Between(-reach, reach));
            if (Below(2) == 0) {
                // Nearly the same significand: a sum of opposite signs cancels deeply.
                const std::int64_t yField = y.SignAndExponent();
                std::uint64_t significand = x.Significand() ^ (Pattern() >> Between(1, 63));
                significand = (yField & Extended::kMaxExponent) == 0 ? significand & ~kIntegerBit
                                                                     : significand | kIntegerBit;
                y = Bits(yField, significand);
            }
            return {x, y};
        }
        case 4: {
            // The product's field is about field + yField - bias.
            const std::int64_t target =
                Below(2) == 0 ? Between(-66, 2) : Between(kLargestFinite - 2, kLargestFinite + 3);
            return {x, Finite(target - field + kOneField)};
        }
        default: {
            // The quotient's field is about field - yField + bias.
            const std::int64_t target =
                Below(2) == 0 ? Between(-66, 2) : Between(kLargestFinite - 2, kLargestFinite + 3);
            return {x, Finite(field + kOneField - target)};
        }
    }
}

Extended OperandSource::NearSingleRange() {
    // The single's subnormal range and the steps below it, its top, or between.
    const std::int64_t field = [&] {
        switch (Below(3)) {
            case 0:
                return Between(kOneField - 152, kOneField - 125);
            case 1:
                return Between(kOneField + 125, kOneField + 128);
            default:
                return Between(kOneField - 152, kOneField + 128);
        }
    }();
    return Finite(field);
}

std::uint32_t OperandSource::SingleBits() {
    const auto bits = static_cast<std::uint32_t>(Random());
    switch (Below(4)) {
        case 0:
            return bits & 0x807FFFFFU;  // subnormals and zeros
        case 1:
            return bits | 0x7F800000U;  // NaNs and infinities
        default:
            return bits;
    }
}

std::uint64_t OperandSource::Integer() { return Pattern() >> Below(64); }

std::pair<std::uint64_t, int> OperandSource::ScaledInteger() {
    const std::uint64_t significand = Integer();
    const int top = significand == 0 ? 0 : 63 - std::countl_zero(significand);
    // The power of two of the value's leading bit.
    const std::int64_t leading = [&] {
        switch (Below(3)) {
            case 0:
                return Between(-16445 - 66, -16382 + 2);
            case 1:
                return Between(16383 - 2, 16384 + 2);
            default:
                return Between(-17000, 17000);
        }
    }();
    return {significand, static_cast<int>(leading - top)};
}

}  // namespace testing_support
