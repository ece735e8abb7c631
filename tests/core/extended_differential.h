#pragma once
// The software extended format against the x87, one operation at a time, all
// 80 bits of every result. A disagreement is recorded with the operands and
// both results as hex fields in a MismatchLog.

#include "x87_reference.h"

#if RESOLVENTE_HAS_X87_REFERENCE
#include <cstdint>

#include "mismatch_log.h"
#include "runtime/extended.h"

namespace testing_support {

// Where the operands came from, for the failure text: a table, or a draw of
// the random source with this seed.
struct Origin {
    enum class Kind { kTable, kRandom };
    Kind kind = Kind::kTable;
    std::uint64_t seed = 0;
    std::uint64_t draw = 0;
};

enum class BinaryOperation { kAdd, kSubtract, kMultiply, kDivide };
inline constexpr BinaryOperation kBinaryOperations[] = {
    BinaryOperation::kAdd, BinaryOperation::kSubtract, BinaryOperation::kMultiply,
    BinaryOperation::kDivide};

void CheckBinary(BinaryOperation operation, runtime::Extended x, runtime::Extended y,
                 const Origin& origin, MismatchLog& log);
// ==, <, <=, >, >= and "unordered", all six for each pair.
void CheckComparisons(runtime::Extended x, runtime::Extended y, const Origin& origin,
                      MismatchLog& log);
void CheckSqrt(runtime::Extended x, const Origin& origin, MismatchLog& log);
void CheckNegate(runtime::Extended x, const Origin& origin, MismatchLog& log);
void CheckToSingle(runtime::Extended x, const Origin& origin, MismatchLog& log);
void CheckFromSingle(std::uint32_t bits, const Origin& origin, MismatchLog& log);
void CheckFromInteger(std::uint64_t value, const Origin& origin, MismatchLog& log);
void CheckFromScaledInteger(std::uint64_t significand, int exponent, const Origin& origin,
                            MismatchLog& log);

// `draws` sets of operands from OperandSource(seed), each through every
// operation: a pair through the four binary operations and the comparisons,
// single values through the unary ones and the conversions.
MismatchLog RandomSweep(std::uint64_t seed, std::uint64_t draws);

}  // namespace testing_support
#endif
