/*
 * Runs each runtime::Extended operation in software and again through its x87 counterpart, and
 * records a mismatch wherever the two results differ in their bits. The Check functions take their
 * operands from the caller along with an Origin, which serves only to say in the message where
 * those operands came from. RandomSweep drives all of them from one seeded source and returns the
 * filled log. Nothing is asserted here, so the caller has to inspect the log. The code is compiled
 * only where an x87 reference is available.
 */
#include "extended_differential.h"

#if RESOLVENTE_HAS_X87_REFERENCE
#include <bit>
#include <compare>
#include <cstdio>

#include "extended_operands.h"
#include "test_support.h"
#include "x87_arithmetic.h"

namespace testing_support {
namespace {

using runtime::Extended;

// Compares the stored fields because == on the values would not do: it holds for zeros of opposite
// sign and fails for a NaN against itself.
bool SameBits(Extended x, Extended y) {
    return x.SignAndExponent() == y.SignAndExponent() && x.Significand() == y.Significand();
}

// Table operands need no further detail. For random ones the seed and draw number identify the
// operands, and the longest such text, with two 20-digit numbers, takes 53 bytes with its
// terminator.
std::string Where(const Origin& origin) {
    if (origin.kind == Origin::Kind::kTable) return "edge table";
    char text[80];
    std::snprintf(text, sizeof text, "seed %llu, draw %llu",
                  static_cast<unsigned long long>(origin.seed),
                  static_cast<unsigned long long>(origin.draw));
    return text;
}

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string Results(Extended software, Extended hardware) {
    return ": software " + Describe(software) + ", x87 " + Describe(hardware);
}

// Pairs the two implementations of one operation under the name used in the log. The lambdas that
// fill it capture nothing, so they convert to plain function pointers.
struct Binary {
    const char* name;
    Extended (*software)(Extended, Extended);
    Extended (*hardware)(Extended, Extended);
};

Binary Operation(BinaryOperation operation) {
    switch (operation) {
        case BinaryOperation::kAdd:
            return {"add", [](Extended x, Extended y) { return x + y; }, x87::Add};
        case BinaryOperation::kSubtract:
            return {"subtract", [](Extended x, Extended y) { return x - y; }, x87::Subtract};
        case BinaryOperation::kMultiply:
            return {"multiply", [](Extended x, Extended y) { return x * y; }, x87::Multiply};
        case BinaryOperation::kDivide:
            // Division leaves the switch and is returned at the end, so the function returns on
            // every path. An enumerator added without its own case would also be treated as
            // division.
            break;
    }
    return {"divide", [](Extended x, Extended y) { return x / y; }, x87::Divide};
}

// Packs the outcome of each operator into its own bit, so an operator that contradicts the others
// shows up. For x < y the mask is 2 + 4 = 6, for equal values 1 + 4 + 16 = 21, and for an
// unordered pair 32. x87::Compare has to use the same layout, since the masks are compared
// directly.
unsigned SoftwareComparisons(Extended x, Extended y) {
    const std::partial_ordering order = x <=> y;
    return (x == y ? 1U : 0U) | (x < y ? 2U : 0U) | (x <= y ? 4U : 0U) | (x > y ? 8U : 0U) |
           (x >= y ? 16U : 0U) | (order == std::partial_ordering::unordered ? 32U : 0U);
}

// The order of names must follow the bits set in SoftwareComparisons. A mask of 6 reads "{< <=}",
// and a mask of 0 reads "{}".
std::string ComparisonNames(unsigned bits) {
    std::string text = "{";
    const char* names[] = {"==", "<", "<=", ">", ">=", "unordered"};
    for (unsigned i = 0; i < 6; ++i) {
        // A length above 1 means that a name already follows the brace, so a space is needed
        // first.
        if ((bits & (1U << i)) != 0) text += std::string(text.size() > 1 ? " " : "") + names[i];
    }
    return text + "}";
}

}  // namespace

void CheckBinary(BinaryOperation operation, Extended x, Extended y, const Origin& origin,
                 MismatchLog& log) {
    const Binary binary = Operation(operation);
    const Extended software = binary.software(x, y);
    const Extended hardware = binary.hardware(x, y);
    if (SameBits(software, hardware)) return;
    // Two NaNs of the same significand differ at most in sign; which one the
    // x87 returns follows the order in which the compiler hands it the
    // operands, so only "a NaN" is defined there.
    if (x.IsNaN() && y.IsNaN() && x.Significand() == y.Significand() && software.IsNaN() &&
        hardware.IsNaN()) {
        return;
    }
    // The message is passed as a callable, so its text is built only when the log calls it.
    log.Record(binary.name, [&] {
        return Where(origin) + ": " + binary.name + " x = " + Describe(x) + ", y = " + Describe(y) +
               Results(software, hardware);
    });
}

void CheckComparisons(Extended x, Extended y, const Origin& origin, MismatchLog& log) {
    const unsigned software = SoftwareComparisons(x, y);
    const unsigned hardware = x87::Compare(x, y);
    if (software == hardware) return;
    log.Record("compare", [&] {
        return Where(origin) + ": compare x = " + Describe(x) + ", y = " + Describe(y) +
               ": software " + ComparisonNames(software) + ", x87 " + ComparisonNames(hardware);
    });
}

// With one operand there is no choice between two NaNs, so unlike CheckBinary this makes no
// exception and NaN results must match bit for bit.
void CheckSqrt(Extended x, const Origin& origin, MismatchLog& log) {
    const Extended software = Sqrt(x);
    const Extended hardware = x87::Sqrt(x);
    if (SameBits(software, hardware)) return;
    log.Record("sqrt", [&] {
        return Where(origin) + ": sqrt " + Describe(x) + Results(software, hardware);
    });
}

// Comparing bits also catches a sign that is lost on a zero or a NaN.
void CheckNegate(Extended x, const Origin& origin, MismatchLog& log) {
    const Extended software = -x;
    const Extended hardware = x87::Negate(x);
    if (SameBits(software, hardware)) return;
    log.Record("negate", [&] {
        return Where(origin) + ": negate " + Describe(x) + Results(software, hardware);
    });
}

void CheckToSingle(Extended x, const Origin& origin, MismatchLog& log) {
    const float software = x.ToSingle();
    const float hardware = x87::ToSingle(x);
    // The singles are compared as bit patterns, because float equality would accept zeros of
    // opposite sign and reject identical NaNs.
    if (std::bit_cast<std::uint32_t>(software) == std::bit_cast<std::uint32_t>(hardware)) return;
    log.Record("ToSingle", [&] {
        return Where(origin) + ": ToSingle " + Describe(x) + ": software " + Describe(software) +
               ", x87 " + Describe(hardware);
    });
}

// Takes the bit pattern instead of a float, so a caller can name any single, including a
// particular NaN.
void CheckFromSingle(std::uint32_t bits, const Origin& origin, MismatchLog& log) {
    const auto value = std::bit_cast<float>(bits);
    const Extended software = Extended::FromSingle(value);
    const Extended hardware = x87::FromSingle(value);
    if (SameBits(software, hardware)) return;
    log.Record("FromSingle", [&] {
        return Where(origin) + ": FromSingle " + Describe(value) + Results(software, hardware);
    });
}

void CheckFromInteger(std::uint64_t value, const Origin& origin, MismatchLog& log) {
    const Extended software = Extended::FromInteger(value);
    const Extended hardware = x87::FromInteger(value);
    if (SameBits(software, hardware)) return;
    log.Record("FromInteger", [&] {
        return Where(origin) + ": FromInteger " + Hex(value) + Results(software, hardware);
    });
}

void CheckFromScaledInteger(std::uint64_t significand, int exponent, const Origin& origin,
                            MismatchLog& log) {
    const Extended software = Extended::FromScaledInteger(significand, exponent);
    const Extended hardware = x87::FromScaledInteger(significand, exponent);
    if (SameBits(software, hardware)) return;
    log.Record("FromScaledInteger", [&] {
        return Where(origin) + ": FromScaledInteger " + Hex(significand) + " * 2^" +
               std::to_string(exponent) + Results(software, hardware);
    });
}

MismatchLog RandomSweep(std::uint64_t seed, std::uint64_t draws) {
    MismatchLog log;
    OperandSource source(seed);
    // origin.draw is also the loop counter, so each message carries the number of the draw it came
    // from. With draws equal to 0 the log comes back empty.
    Origin origin{Origin::Kind::kRandom, seed, 0};
    for (; origin.draw < draws; ++origin.draw) {
        // The checks below take their operands from the same source in a fixed order. Adding,
        // removing or moving a call to it changes what later draws receive, so a reported seed and
        // draw can be repeated only by sweeping from draw 0 with the same calls.
        const auto [x, y] = source.Pair();
        for (const BinaryOperation operation : kBinaryOperations) {
            CheckBinary(operation, x, y, origin, log);
        }
        CheckComparisons(x, y, origin, log);
        CheckSqrt(x, origin, log);
        CheckNegate(x, origin, log);
        CheckToSingle(x, origin, log);
        // ToSingle gets a second operand from NearSingleRange, in addition to the x shared with
        // the other checks.
        CheckToSingle(source.NearSingleRange(), origin, log);
        CheckFromSingle(source.SingleBits(), origin, log);
        CheckFromInteger(source.Integer(), origin, log);
        const auto [significand, exponent] = source.ScaledInteger();
        CheckFromScaledInteger(significand, exponent, origin, log);
    }
    return log;
}

}  // namespace testing_support
#endif
