#pragma once
// 128-bit unsigned integers for the formatting of large singles and the
// conversion's slow path.
//
// Where the compiler offers `unsigned __int128` (the 64-bit targets) that is
// Uint128; elsewhere (32-bit targets such as armhf) PortableUint128 stands in
// with the same operators, built on the runtime's 64-bit steps. The tests hold
// the two against each other where both exist.

#include <bit>
#include <compare>
#include <cstdint>

#include "runtime/wide_integer.h"

namespace core {

class PortableUint128 {
  public:
    constexpr PortableUint128() noexcept = default;
    // Implicit, as the built-in type converts from narrower integers.
    constexpr PortableUint128(std::uint64_t value) noexcept : low_(value) {}  // NOLINT
    constexpr PortableUint128(std::uint64_t high, std::uint64_t low) noexcept
        : high_(high), low_(low) {}

    constexpr std::uint64_t High() const noexcept { return high_; }
    constexpr std::uint64_t Low() const noexcept { return low_; }
    explicit constexpr operator std::uint64_t() const noexcept { return low_; }

    friend constexpr bool operator==(PortableUint128 x, PortableUint128 y) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(PortableUint128 x,
                                                      PortableUint128 y) noexcept {
        if (x.high_ != y.high_) return x.high_ <=> y.high_;
        return x.low_ <=> y.low_;
    }

    friend constexpr PortableUint128 operator+(PortableUint128 x, PortableUint128 y) noexcept {
        const std::uint64_t low = x.low_ + y.low_;
        return {x.high_ + y.high_ + (low < x.low_ ? 1U : 0U), low};
    }
    friend constexpr PortableUint128 operator-(PortableUint128 x, PortableUint128 y) noexcept {
        return {x.high_ - y.high_ - (x.low_ < y.low_ ? 1U : 0U), x.low_ - y.low_};
    }
    friend constexpr PortableUint128 operator*(PortableUint128 x, PortableUint128 y) noexcept {
        const runtime::wide::Product128 low = runtime::wide::Multiply(x.low_, y.low_);
        return {low.high + x.high_ * y.low_ + x.low_ * y.high_, low.low};
    }
    friend constexpr PortableUint128 operator/(PortableUint128 x, PortableUint128 y) noexcept;
    friend constexpr PortableUint128 operator%(PortableUint128 x, PortableUint128 y) noexcept;
    friend constexpr PortableUint128 operator<<(PortableUint128 x, int count) noexcept {
        if (count == 0) return x;
        if (count >= 64) return {x.low_ << (count - 64), 0};
        return {(x.high_ << count) | (x.low_ >> (64 - count)), x.low_ << count};
    }
    friend constexpr PortableUint128 operator>>(PortableUint128 x, int count) noexcept {
        if (count == 0) return x;
        if (count >= 64) return {0, x.high_ >> (count - 64)};
        return {x.high_ >> count, (x.low_ >> count) | (x.high_ << (64 - count))};
    }
    friend constexpr PortableUint128 operator|(PortableUint128 x, PortableUint128 y) noexcept {
        return {x.high_ | y.high_, x.low_ | y.low_};
    }

    constexpr PortableUint128& operator+=(PortableUint128 other) noexcept {
        return *this = *this + other;
    }
    constexpr PortableUint128& operator-=(PortableUint128 other) noexcept {
        return *this = *this - other;
    }
    constexpr PortableUint128& operator*=(PortableUint128 other) noexcept {
        return *this = *this * other;
    }
    constexpr PortableUint128& operator<<=(int count) noexcept { return *this = *this << count; }
    constexpr PortableUint128& operator>>=(int count) noexcept { return *this = *this >> count; }
    constexpr PortableUint128& operator|=(PortableUint128 other) noexcept {
        return *this = *this | other;
    }

  private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

namespace detail {

struct PortableDivision {
    PortableUint128 quotient;
    PortableUint128 remainder;
};

constexpr PortableDivision DivideWithRemainder(PortableUint128 x, PortableUint128 y) noexcept {
    if (y.High() == 0) {
        // Two 128-by-64 steps: the high word, then the rest with its remainder on top.
        const std::uint64_t high = x.High() / y.Low();
        const runtime::wide::Quotient64 low =
            runtime::wide::Divide(x.High() % y.Low(), x.Low(), y.Low());
        return {{high, low.quotient}, {0, low.remainder}};
    }
    // A divisor of more than 64 bits: the quotient has at most 64 bits; binary
    // long division over them.
    PortableUint128 remainder = x;
    std::uint64_t quotient = 0;
    int shift = 0;
    const int headroom = std::countl_zero(y.High());
    while (shift < headroom && (y << (shift + 1)) <= x) ++shift;
    for (; shift >= 0; --shift) {
        const PortableUint128 step = y << shift;
        quotient <<= 1;
        if (remainder >= step) {
            remainder -= step;
            quotient |= 1U;
        }
    }
    return {{0, quotient}, remainder};
}

}  // namespace detail

constexpr PortableUint128 operator/(PortableUint128 x, PortableUint128 y) noexcept {
    return detail::DivideWithRemainder(x, y).quotient;
}

constexpr PortableUint128 operator%(PortableUint128 x, PortableUint128 y) noexcept {
    return detail::DivideWithRemainder(x, y).remainder;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Uint128;
#else
using Uint128 = PortableUint128;
#endif

}  // namespace core
