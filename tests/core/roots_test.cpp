#include "core/roots.h"

#include <gtest/gtest.h>

#include <string>

#include "core/solve_line.h"
#include "runtime/faults.h"
#include "runtime/regional.h"
#include "test_support.h"

namespace {

using testing_support::WithSeparator;

struct RootsCase {
    const char* a;
    const char* b;
    const char* c;
    const char* x1;
    const char* x2;
};

// Coefficients as typed into the window; "." stands for the separator.
const RootsCase kRoots[] = {
    {"1", "-3", "2", "2.000", "1.000"},
    {"2", "-3", "-1", "1.781", "-0.281"},
    {"1", "0", "-2", "1.414", "-1.414"},
    {"1", "2", "1", "-1.000", "-1.000"},
    {"-1", "3", "-2", "1.000", "2.000"},
    {"3", "1", "0", "0.000", "-0.333"},
    {"1", "0", "0", "0.000", "0.000"},
    {"1", "-0.0625", "0", "0.063", "0.000"},
    {"1", "0.0625", "0", "0.000", "-0.063"},
    {"1", "0.0001", "0", "0.000", "0.000"},
    {"1", "0.0005", "0", "0.000", "-0.001"},
    {"1", "-1E17", "0", "99999998430674944.000", "-260199440.000"},
    {"1", "-1E19", "1", "9.99999998050645E18", "70181797888.000"},
    {"1E-20", "1", "-1", "0.000", "-1.00000002004088E20"},
    {"1E19", "2E19", "1E19", "-1.000", "-1.000"},
    {"1E-23", "0", "1E-23", "0.000", "0.000"},
    {"1E38", "0", "-1E-38", "0.000", "0.000"},
    {"1", "0", "1", "0.00+1.00i", "0.00-1.00i"},
    {"1", "2", "5", "-1.00+2.00i", "-1.00-2.00i"},
    {"1", "1", "1", "-0.50+0.87i", "-0.50-0.87i"},
    {"4", "-1", "1", "0.13+0.48i", "0.13-0.48i"},
    {"-1", "2", "-5", "1.00+-2.00i", "1.00--2.00i"},
    {"-1", "0", "-4", "0.00+-2.00i", "0.00--2.00i"},
    {"1", "0.001", "1", "0.00+1.00i", "0.00-1.00i"},
    {"1", "4", "4.0000005", "-2.00+0.00i", "-2.00-0.00i"},
};

enum class Fault { ConvertError, InvalidOp, ZeroDivide, Overflow };

struct FaultCase {
    const char* a;
    const char* b;
    const char* c;
    Fault fault;
    const char* message;
};

const FaultCase kFaults[] = {
    {"0", "2", "5", Fault::InvalidOp, "Invalid floating point operation"},
    {"0", "0", "5", Fault::InvalidOp, "Invalid floating point operation"},
    {"0", "0", "0", Fault::InvalidOp, "Invalid floating point operation"},
    {"-0", "3", "1", Fault::InvalidOp, "Invalid floating point operation"},
    {"0", "-2", "5", Fault::ZeroDivide, "Floating point division by zero"},
    {"0", "0.1", "5", Fault::ZeroDivide, "Floating point division by zero"},
    {"1", "1E20", "1", Fault::Overflow, "Floating point overflow"},
    {"1E20", "0", "1E20", Fault::Overflow, "Floating point overflow"},
    {"1E-39", "1", "0", Fault::Overflow, "Floating point overflow"},
    {"1E-40", "0.1", "1E38", Fault::Overflow, "Floating point overflow"},
    // Reading stops at the first fault, in the order a, b, c.
    {"1", "x", "", Fault::ConvertError, "'x' is not a valid floating point value"},
    {"1", "2", "", Fault::ConvertError, "'' is not a valid floating point value"},
    {"1E39", "x", "y", Fault::Overflow, "Floating point overflow"},
    {" 1 ", "2", " 3 4", Fault::ConvertError, "' 3 4' is not a valid floating point value"},
};

Fault Classify(const runtime::Exception& fault) {
    if (dynamic_cast<const runtime::EConvertError*>(&fault)) return Fault::ConvertError;
    if (dynamic_cast<const runtime::EInvalidOp*>(&fault)) return Fault::InvalidOp;
    if (dynamic_cast<const runtime::EZeroDivide*>(&fault)) return Fault::ZeroDivide;
    return Fault::Overflow;
}

class Roots : public ::testing::TestWithParam<char> {};

TEST_P(Roots, TypedCoefficientsGiveTheDescribedTexts) {
    const char separator = GetParam();
    for (const auto& row : kRoots) {
        core::RootTexts texts;
        core::SolveTexts(WithSeparator(row.a, separator), WithSeparator(row.b, separator),
                         WithSeparator(row.c, separator), separator, texts);
        const std::string equation = std::string(row.a) + " " + row.b + " " + row.c;
        EXPECT_EQ(texts.x1, WithSeparator(row.x1, separator)) << equation;
        EXPECT_EQ(texts.x2, WithSeparator(row.x2, separator)) << equation;
    }
}

TEST_P(Roots, FaultsComeInStepOrderAndProduceNoText) {
    const char separator = GetParam();
    for (const auto& row : kFaults) {
        const std::string equation = std::string(row.a) + " " + row.b + " " + row.c;
        core::RootTexts texts{"before1", "before2"};
        try {
            core::SolveTexts(WithSeparator(row.a, separator), WithSeparator(row.b, separator),
                             WithSeparator(row.c, separator), separator, texts);
            ADD_FAILURE() << equation << " gave " << texts.x1 << " / " << texts.x2;
        } catch (const runtime::Exception& fault) {
            EXPECT_EQ(Classify(fault), row.fault) << equation << ": " << fault.Message();
            EXPECT_EQ(fault.Message(), WithSeparator(row.message, separator)) << equation;
        }
        EXPECT_EQ(texts.x1, "before1") << equation;
        EXPECT_EQ(texts.x2, "before2") << equation;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, Roots, ::testing::Values('.', ','));

TEST(Roots, ZeroACaseDependsOnWhetherBSquaredIsExactInSingle) {
    // With a = 0 the first numerator is sqrt(fl(b*b)) - b: zero exactly when
    // b >= 0 and b*b is a single.
    for (const float b : {1.0F, 2.0F, 3.0F, 0.5F, 4096.0F}) {
        EXPECT_THROW(core::ComputeRootTexts(0.0F, b, 7.0F, '.'), runtime::EInvalidOp) << b;
    }
    for (const float b : {-1.0F, 0.1F, 4097.1F, -0.5F}) {
        EXPECT_THROW(core::ComputeRootTexts(0.0F, b, 7.0F, '.'), runtime::EZeroDivide) << b;
    }
}

}  // namespace
