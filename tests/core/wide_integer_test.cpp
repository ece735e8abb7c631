// The portable wide-integer forms (32-bit halves; what armhf runs) against
// the compiler's `unsigned __int128`, over edge and random values. Where that
// type is missing there is no reference and this file defines no test.

#include "runtime/wide_integer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/uint128.h"
#include "mismatch_log.h"

#if defined(__SIZEOF_INT128__)
namespace {

// ISO C++ has no 128-bit integer, so `__extension__` keeps pedantic builds from warning about the
// type.
__extension__ typedef unsigned __int128 Native;
using core::PortableUint128;
using testing_support::MismatchLog;

// The text needs 19 bytes: "0x", sixteen digits and the terminating zero. The cast matches %llx on
// platforms where uint64_t is unsigned long.
std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Joins the two halves with a colon and drops the second "0x", so 2^64 prints as
// 0x0000000000000001:0000000000000000.
std::string Hex(Native value) {
    return Hex(static_cast<std::uint64_t>(value >> 64)) + ":" +
           Hex(static_cast<std::uint64_t>(value)).substr(2);
}

Native ToNative(PortableUint128 value) { return (Native{value.High()} << 64) | value.Low(); }
PortableUint128 ToPortable(Native value) {
    return {static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value)};
}

// The 32-bit digit boundaries, the top bit, all ones and their neighbours.
const std::vector<std::uint64_t> kEdgeWords = {
    0x0000000000000000, 0x0000000000000001, 0x0000000000000002, 0x0000000000000003,
    0x000000007FFFFFFF, 0x0000000080000000, 0x00000000FFFFFFFF, 0x0000000100000000,
    0x0000000100000001, 0x00000001FFFFFFFF, 0x7FFFFFFFFFFFFFFF, 0x8000000000000000,
    0x8000000000000001, 0x80000000FFFFFFFF, 0xFFFFFFFF00000000, 0xFFFFFFFFFFFFFFFE,
    0xFFFFFFFFFFFFFFFF, 0x123456789ABCDEF0};

// Random words: uniform, runs of ones and zeros, narrower ones, and divisors
// whose upper digit is just over 2^31 with a large lower digit (the shape
// for which a long-division digit estimate is two too large).
class WordSource {
  public:
    explicit WordSource(std::uint64_t seed) : random_(seed) {}
    // The generator's algorithm is fixed by the standard and the tests pass constant seeds, so a
    // failing run can be repeated.
    std::uint64_t Next() {
        switch (random_() % 5) {
            case 0:
                return random_();
            case 1: {
                std::uint64_t value = 0;
                bool ones = random_() % 2 == 0;
                // Lays runs of 1 to 20 equal bits from bit 0 upwards, flipping between ones and
                // zeros. The last run is cut to fit: at place 60 a drawn length of 15 becomes 4,
                // and place then reaches exactly 64.
                for (unsigned place = 0; place < 64;) {
                    const unsigned length =
                        std::min<unsigned>(1 + static_cast<unsigned>(random_() % 20), 64 - place);
                    // The length is at least 1, so the shift stays at 63 or less; a shift by 64
                    // would be undefined. For length 4 at place 60 the mask is 0xF, which lands as
                    // 0xF000000000000000.
                    if (ones) value |= (~std::uint64_t{0} >> (64 - length)) << place;
                    place += length;
                    ones = !ones;
                }
                return value;
            }
            case 2:
                // Shifting by 0 to 63 varies the width, so small values turn up far more often
                // than in a uniform draw. The result can be zero, which callers that divide have
                // to handle.
                return random_() >> (random_() % 64);
            case 3:
                // Before the shift the upper digit is 0x80000000 to 0x80000003 and the lower one
                // 0xFFFF0000 to 0xFFFFFFFF. The shift by 0 to 39 then puts the same leading bits
                // into narrower values.
                return ((0x80000000ULL + random_() % 4) << 32 |
                        (0xFFFFFFFFULL - random_() % 0x10000)) >>
                       (random_() % 40);
            default:
                return ~std::uint64_t{0} - random_() % 4;
        }
    }

  private:
    std::mt19937_64 random_;
};

void CheckProduct(std::uint64_t x, std::uint64_t y, MismatchLog& log) {
    const runtime::wide::Product128 portable = runtime::wide::MultiplyPortable(x, y);
    const runtime::wide::Product128 native = runtime::wide::Multiply(x, y);
    if (portable.high == native.high && portable.low == native.low) return;
    log.Record("MultiplyPortable", [&] {
        return Hex(x) + " * " + Hex(y) + ": portable " + Hex(portable.high) + ":" +
               Hex(portable.low) + ", native " + Hex(native.high) + ":" + Hex(native.low);
    });
}

// For high < divisor, the only inputs both forms are defined for.
void CheckQuotient(std::uint64_t high, std::uint64_t low, std::uint64_t divisor, MismatchLog& log) {
    // With high below the divisor the quotient fits in 64 bits; at high equal to the divisor it
    // would already reach 2^64. The condition also rules out a zero divisor, and callers must see
    // to it themselves, since nothing here checks it.
    const runtime::wide::Quotient64 portable = runtime::wide::DividePortable(high, low, divisor);
    const runtime::wide::Quotient64 native = runtime::wide::Divide(high, low, divisor);
    if (portable.quotient == native.quotient && portable.remainder == native.remainder) return;
    log.Record("DividePortable", [&] {
        return Hex(high) + ":" + Hex(low) + " / " + Hex(divisor) + ": portable " +
               Hex(portable.quotient) + " rem " + Hex(portable.remainder) + ", native " +
               Hex(native.quotient) + " rem " + Hex(native.remainder);
    });
}

TEST(WideInteger, PortableProductMatchesTheNativeOne) {
    MismatchLog log;
    for (const std::uint64_t x : kEdgeWords) {
        for (const std::uint64_t y : kEdgeWords) CheckProduct(x, y, log);
    }
    WordSource source(20261215);
    // C++ leaves open which of the two draws happens first, so another compiler may swap the
    // operands.
    for (int i = 0; i < 200000; ++i) CheckProduct(source.Next(), source.Next(), log);
    EXPECT_TRUE(log.Empty()) << log.Report();
}

TEST(WideInteger, PortableDivisionMatchesTheNativeOne) {
    MismatchLog log;
    // Digit estimates two too large, in the upper and the lower digit.
    CheckQuotient(0x78833635915bd1b4, 0x130d84f91bf14b09, 0x80000000ffff97b6, log);
    CheckQuotient(0x6b2ddc59760d03dc, 0x3ff1722c566a5199, 0x80000001ffffa59c, log);
    CheckQuotient(0x43dc2b3bf1bc30f8, 0x0b0e447b3cb3e74c, 0x80000000ffff0d6a, log);
    for (const std::uint64_t divisor : kEdgeWords) {
        // No high word lies below zero, so a zero divisor has no valid dividend.
        if (divisor == 0) continue;
        // Takes the smallest and the largest high word allowed and one in the middle: for divisor
        // 3 these are 0, 2 and 1. For divisor 1 all three are 0, which is still valid.
        for (const std::uint64_t high : {std::uint64_t{0}, divisor - 1, divisor / 2}) {
            for (const std::uint64_t low : kEdgeWords) CheckQuotient(high, low, divisor, log);
        }
    }
    WordSource source(20261216);
    for (int i = 0; i < 200000; ++i) {
        // Setting the low bit keeps the divisor from being zero, which the remainder below could
        // not take. Even divisors are therefore tried only through the edge words and the fixed
        // cases above.
        const std::uint64_t divisor = source.Next() | 1U;
        // Reduced below to a valid high word. Every third round picks one of the top values: for
        // divisor 7, 6 minus 0 to 3. The min keeps that from wrapping for tiny divisors: with
        // divisor 3 and a plain remainder by 4, 3 - 1 - 3 would fall below zero.
        const std::uint64_t upper = source.Next();
        // The largest dividends allowed, or any below the divisor.
        const std::uint64_t high = i % 3 == 0
                                       ? divisor - 1 - upper % std::min<std::uint64_t>(4, divisor)
                                       : upper % divisor;
        CheckQuotient(high, source.Next(), divisor, log);
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
}

// Every operator of the portable class on one pair, against the built-in type.
void CheckOperators(Native x, Native y, MismatchLog& log) {
    const PortableUint128 a = ToPortable(x);
    const PortableUint128 b = ToPortable(y);
    // Compares as the built-in type, so a fault in the portable class's own == cannot hide a wrong
    // result.
    const auto check = [&](const char* operation, PortableUint128 portable, Native native) {
        if (ToNative(portable) == native) return;
        log.Record(operation, [&] {
            return Hex(x) + " " + operation + " " + Hex(y) + ": portable " +
                   Hex(ToNative(portable)) + ", native " + Hex(native);
        });
    };
    // Both sides wrap modulo 2^128, so overflow and borrow are compared too: 0 - 1 must give all
    // ones.
    check("+", a + b, x + y);
    check("-", a - b, x - y);
    check("*", a * b, x * y);
    check("|", a | b, x | y);
    // Dividing the built-in type by zero is undefined, so such pairs skip both operators.
    if (y != 0) {
        check("/", a / b, x / y);
        check("%", a % b, x % y);
    }
    PortableUint128 compound = a;
    // The three steps build on one another: adding y and taking it away must give x back even
    // after a wrap, and the product then starts from x. One wrong step can therefore make the
    // following ones report as well.
    check("+=", compound += b, x + y);
    check("-=", compound -= b, x);
    check("*=", compound *= b, x * y);
    compound = a;
    check("|=", compound |= b, x | y);

    // Packs eight predicates into one number, so that a single comparison covers them and
    // contradictions between them show. Equal operands give 1 + 8 + 32 = 41, a smaller left one 2
    // + 4 + 8 + 64 = 78, a larger one 2 + 16 + 32 + 128 = 178.
    const auto order = [](auto lhs, auto rhs) {
        return (lhs == rhs ? 1U : 0U) | (lhs != rhs ? 2U : 0U) | (lhs < rhs ? 4U : 0U) |
               (lhs <= rhs ? 8U : 0U) | (lhs > rhs ? 16U : 0U) | (lhs >= rhs ? 32U : 0U) |
               ((lhs <=> rhs) < 0 ? 64U : 0U) | ((lhs <=> rhs) > 0 ? 128U : 0U);
    };
    if (order(a, b) != order(x, y)) {
        log.Record("comparisons",
                   [&] { return Hex(x) + " against " + Hex(y) + ": the predicates differ"; });
    }
}

void CheckShifts(Native x, MismatchLog& log) {
    const PortableUint128 a = ToPortable(x);
    // Stops at 127 because shifting the built-in type by its full width is undefined. The range
    // includes 0 and the counts around 64, where bits pass wholly from one half to the other.
    for (int count = 0; count < 128; ++count) {
        const auto check = [&](const char* operation, PortableUint128 portable, Native native) {
            if (ToNative(portable) == native) return;
            log.Record(operation, [&] {
                return Hex(x) + " " + operation + " " + std::to_string(count) + ": portable " +
                       Hex(ToNative(portable)) + ", native " + Hex(native);
            });
        };
        check("<<", a << count, x << count);
        check(">>", a >> count, x >> count);
        PortableUint128 compound = a;
        check("<<=", compound <<= count, x << count);
        compound = a;
        check(">>=", compound >>= count, x >> count);
    }
}

TEST(PortableUint128, EveryOperatorMatchesTheBuiltInType) {
    // Eighteen edge words give 324 values and 104,976 ordered pairs, among them equal operands and
    // zero divisors.
    std::vector<Native> values;
    for (const std::uint64_t high : kEdgeWords) {
        for (const std::uint64_t low : kEdgeWords) values.push_back((Native{high} << 64) | low);
    }
    MismatchLog log;
    for (const Native x : values) {
        CheckShifts(x, log);
        for (const Native y : values) CheckOperators(x, y, log);
    }
    // Random pairs of every width: divisors of at most 64 bits take the
    // two-step path, wider ones the bit-by-bit one.
    WordSource source(20261217);
    for (int i = 0; i < 100000; ++i) {
        // A final shift of 64 or more empties the high half, so about half of the operands fit in
        // 64 bits.
        const Native x = (Native{source.Next()} << 64 | source.Next()) >> (source.Next() % 128);
        const Native y = (Native{source.Next()} << 64 | source.Next()) >> (source.Next() % 128);
        CheckOperators(x, y, log);
        // One value costs 512 shift checks, so only every 64th is taken.
        if (i % 64 == 0) CheckShifts(x, log);
    }
    // Conversions from and to 64 bits.
    for (const std::uint64_t word : kEdgeWords) {
        // Copy initialisation also requires that the conversion from 64 bits stays implicit.
        const PortableUint128 widened = word;
        EXPECT_EQ(ToNative(widened), Native{word}) << Hex(word);
        // The high half differs from the low one in its last bit, so a cast returning the wrong
        // half is caught: for word 0 the halves are 1 and 0, and 0 must come back.
        EXPECT_EQ(static_cast<std::uint64_t>(PortableUint128(word ^ 1U, word)), word) << Hex(word);
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
}

}  // namespace
#endif
