#pragma once
// A minimal unsigned big integer for the conversion's rare slow path (powers
// of ten beyond what the extended format holds exactly). Little-endian 64-bit
// limbs; only the operations that path needs.

#include <cstdint>
#include <vector>

#include "core/uint128.h"

namespace core::detail {

class BigUnsigned {
  public:
    explicit BigUnsigned(Uint128 value = 0);

    static BigUnsigned PowerOfFive(unsigned exponent);

    void MultiplyBy(std::uint64_t factor);
    void ShiftLeft(unsigned bits);
    void ShiftRightOne();
    void Subtract(const BigUnsigned& other);  // requires *this >= other

    int BitLength() const;
    bool IsZero() const { return limbs_.empty(); }
    bool Bit(int index) const;
    // Bits [low, low + 64) as a number.
    std::uint64_t BitsFrom(int low) const;
    bool AnyBitBelow(int index) const;

    friend int Compare(const BigUnsigned& x, const BigUnsigned& y);

  private:
    void Trim();
    std::vector<std::uint64_t> limbs_;
};

}  // namespace core::detail
