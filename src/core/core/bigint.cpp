/*
 * Exact unsigned arithmetic, done in place on 64-bit limbs with the lowest first. Values are kept
 * without zero limbs at the top, so zero is the empty vector; BitLength, IsZero and Compare depend
 * on this, and Trim restores it after steps that can clear the top limb.
 */
#include "core/bigint.h"

#include <algorithm>
#include <bit>

namespace core::detail {

BigUnsigned::BigUnsigned(Uint128 value) {
    limbs_.push_back(static_cast<std::uint64_t>(value));
    limbs_.push_back(static_cast<std::uint64_t>(value >> 64));
    Trim();
}

BigUnsigned BigUnsigned::PowerOfFive(unsigned exponent) {
    // The largest power of five below 2^64, so the remaining factor, at most 5^26, also fits one
    // limb. Exponent 60 takes two such steps, then 5^6 = 15625.
    constexpr std::uint64_t kFiveTo27 = 7450580596923828125ULL;
    BigUnsigned power(1);
    for (; exponent >= 27; exponent -= 27) power.MultiplyBy(kFiveTo27);
    std::uint64_t rest = 1;
    while (exponent-- > 0) rest *= 5;
    power.MultiplyBy(rest);
    return power;
}

void BigUnsigned::MultiplyBy(std::uint64_t factor) {
    Uint128 carry = 0;
    for (auto& limb : limbs_) {
        // Cannot overflow: (2^64 - 1)^2 plus a carry below 2^64 stays under 2^128.
        const Uint128 product = static_cast<Uint128>(limb) * factor + carry;
        limb = static_cast<std::uint64_t>(product);
        carry = product >> 64;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint64_t>(carry));
    Trim();
}

void BigUnsigned::ShiftLeft(unsigned bits) {
    // Zero must leave here, or the insert below would give it zero limbs.
    if (IsZero() || bits == 0) return;
    const unsigned whole = bits / 64;
    const unsigned part = bits % 64;
    // With part 0 the carry would need a shift by 64, which is undefined for a 64-bit limb.
    if (part != 0) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t next = limb >> (64 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

void BigUnsigned::ShiftRightOne() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 63 : 0;
        limbs_[i] = (limbs_[i] >> 1) | high;
    }
    Trim();
}

void BigUnsigned::Subtract(const BigUnsigned& other) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t subtrahend = i < other.limbs_.size() ? other.limbs_[i] : 0;
        const Uint128 difference = static_cast<Uint128>(limbs_[i]) - subtrahend - borrow;
        limbs_[i] = static_cast<std::uint64_t>(difference);
        // A negative difference wraps modulo 2^128 and sets bit 127; otherwise it is below 2^64
        // and the bit is clear.
        borrow = static_cast<std::uint64_t>(difference >> 127);
    }
    Trim();
}

int BigUnsigned::BitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(limbs_.size() * 64) - std::countl_zero(limbs_.back());
}

bool BigUnsigned::Bit(int index) const {
    if (index < 0) return false;
    const auto limb = static_cast<std::size_t>(index / 64);
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 64)) & 1U) != 0;
}

std::uint64_t BigUnsigned::BitsFrom(int low) const {
    std::uint64_t bits = 0;
    // Bit reads positions outside the number as 0, so a short value comes back padded with zeros.
    for (int i = 63; i >= 0; --i) bits = (bits << 1) | (Bit(low + i) ? 1U : 0U);
    return bits;
}

bool BigUnsigned::AnyBitBelow(int index) const {
    for (int i = 0; i < index; ++i) {
        // Tests a whole limb at once; adding 63 plus the loop's own step reaches the next. Index
        // 130 checks two limbs, then bits 128 and 129.
        if (i % 64 == 0 && index - i >= 64) {
            const auto limb = static_cast<std::size_t>(i / 64);
            if (limb < limbs_.size() && limbs_[limb] != 0) return true;
            i += 63;
            continue;
        }
        if (Bit(i)) return true;
    }
    return false;
}

int Compare(const BigUnsigned& x, const BigUnsigned& y) {
    if (x.limbs_.size() != y.limbs_.size()) return x.limbs_.size() < y.limbs_.size() ? -1 : 1;
    for (std::size_t i = x.limbs_.size(); i-- > 0;) {
        if (x.limbs_[i] != y.limbs_[i]) return x.limbs_[i] < y.limbs_[i] ? -1 : 1;
    }
    return 0;
}

void BigUnsigned::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace core::detail
