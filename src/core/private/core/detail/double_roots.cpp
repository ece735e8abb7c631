#include "core/detail/double_roots.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/detail/single_from_double.h"

namespace core {
namespace {

bool IsFinite(float value) {
    return (std::bit_cast<std::uint32_t>(value) & 0x7F800000U) != 0x7F800000U;
}

float ZeroOfSign(bool negative) { return std::bit_cast<float>(negative ? 0x80000000U : 0U); }

// A numerator over 2a, stored. With an exact root the numerator is one
// rounding of the exact sum, and an exactly cancelled one is +0 in the
// extended steps (x - x), which over 2a is a zero of a's sign. Otherwise its
// error against the extended one's, relative to it, is at most the root's
// (2^-52 + 2^-64) times root / |numerator|, kept below 2^-41.9 by asking for
// |numerator| >= root / 2^10. With the sum's and the quotient's own 2^-52
// each and the extended steps' 2^-64 each, a root ends within 2^-41.8 of the
// extended quotient, less than 2^11.5 units of its last place.
std::optional<float> StoredQuotient(double numerator, double root, bool rootIsExact,
                                    double twiceA) {
    if (numerator == 0) {
        if (!rootIsExact) return std::nullopt;
        return ZeroOfSign(std::signbit(twiceA));
    }
    if (!rootIsExact && std::fabs(numerator) * 0x1p10 < root) return std::nullopt;
    return SingleClearOfTies(numerator / twiceA);
}

}  // namespace

std::optional<RootValues> ComputeRootsInDoubles(float a, float b, float c) noexcept {
    if (a == 0 || !IsFinite(a) || !IsFinite(b) || !IsFinite(c)) return std::nullopt;
    // Every single is a double; the products of two have at most 48 bits and
    // lie between 2^-298 and 2^258, so they are exact (a fused multiply-add
    // would give the same difference). The difference is rounded once, as
    // the extended steps round it, only to fewer bits.
    const double wideA = a;
    const double minusB = -static_cast<double>(b);
    const double square = static_cast<double>(b) * static_cast<double>(b);
    const double product = (4 * wideA) * static_cast<double>(c);
    const double difference = square - product;
    const double twiceA = 2 * wideA;

    float discriminant = 0;
    // The difference of two doubles is zero only when they are equal (gradual
    // underflow), so the exact discriminant is +0 then, as x - x is.
    if (difference != 0) {
        const std::optional<float> stored = SingleClearOfTies(difference);
        if (!stored) return std::nullopt;
        discriminant = *stored;
    } else if (b == 0) {
        return std::nullopt;  // zero over 2a: the signs of zeros decide
    }

    if (!(discriminant < 0)) {
        // A root of at most 26 bits squares exactly, so squaring back to the
        // discriminant proves it exact (the extended root is then the same).
        // A zero discriminant has the exact root +0, and the numerators are
        // exactly -b, not zero here.
        const double wideDiscriminant = discriminant;
        const double root = std::sqrt(wideDiscriminant);
        const bool rootIsExact = (std::bit_cast<std::uint64_t>(root) & 0x7FFFFFFU) == 0 &&
                                 root * root == wideDiscriminant;
        const std::optional<float> x1 = StoredQuotient(root + minusB, root, rootIsExact, twiceA);
        const std::optional<float> x2 = StoredQuotient(minusB - root, root, rootIsExact, twiceA);
        if (!x1 || !x2) return std::nullopt;
        return RootValues{RootValues::Kind::Real, *x1, *x2};
    }
    // (-b) / (2a) is rounded once (-b exact); the imaginary part's root and
    // quotient twice, no cancellation.
    std::optional<float> realPart;
    if (b == 0) {
        // A zero of the quotient's sign, as the extended division gives it.
        realPart = ZeroOfSign(std::signbit(minusB) != std::signbit(a));
    } else {
        realPart = SingleClearOfTies(minusB / twiceA);
    }
    const std::optional<float> imaginaryPart =
        SingleClearOfTies(std::sqrt(-static_cast<double>(discriminant)) / twiceA);
    if (!realPart || !imaginaryPart) return std::nullopt;
    return RootValues{RootValues::Kind::Complex, *realPart, *imaginaryPart};
}

}  // namespace core
