#include "core/roots.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/solve_line.h"
#include "examples_file.h"
#include "runtime/faults.h"
#include "runtime/report.h"
#include "test_support.h"

namespace {

using testing_support::Example;
using testing_support::WithSeparator;

const std::vector<Example>& Examples() {
    static const std::vector<Example> rows =
        testing_support::LoadExamples(RESOLVENTE_EXAMPLES_FILE);
    return rows;
}

// The fault class each report text belongs to.
std::string_view ClassOfReport(const std::string& report) {
    if (report == "Invalid floating point operation.") return "EInvalidOp";
    if (report == "Floating point division by zero.") return "EZeroDivide";
    if (report == "Floating point overflow.") return "EOverflow";
    if (report.ends_with("' is not a valid floating point value.")) return "EConvertError";
    return "an unknown fault";
}

// Solves one row by the solver window's steps (SolveTexts) and compares what
// the window would show.
void ExpectShown(const Example& row) {
    core::RootTexts texts{"before1", "before2"};
    try {
        core::SolveTexts(row.a, row.b, row.c, row.separator, texts);
        EXPECT_FALSE(row.IsFault()) << row.Describe() << " gave " << texts.x1 << " / " << texts.x2;
        if (row.IsFault()) return;
        EXPECT_EQ(texts.x1, row.x1) << row.Describe();
        EXPECT_EQ(texts.x2, row.x2) << row.Describe();
    } catch (const runtime::Exception& fault) {
        ASSERT_TRUE(row.IsFault())
            << row.Describe() << " raised " << fault.ClassName() << ": " << fault.Message();
        EXPECT_EQ(runtime::ErrorReportText(fault.Message()), row.x2) << row.Describe();
        EXPECT_EQ(fault.ClassName(), ClassOfReport(row.x2)) << row.Describe();
        // A fault comes before any text is produced.
        EXPECT_EQ(texts.x1, "before1") << row.Describe();
        EXPECT_EQ(texts.x2, "before2") << row.Describe();
    }
}

TEST(Examples, EveryRowShowsItsTextsOrItsFault) {
    for (const Example& row : Examples()) ExpectShown(row);
}

// The separator changes nothing but itself: a row written with "." reads and
// writes the same with "," in place of every ".". Rows that already hold a
// comma (a comma that is no separator) cannot be turned round.
TEST(Examples, PointRowsReadTheSameWithAComma) {
    int turned = 0;
    for (Example row : Examples()) {
        const bool holdsComma =
            (row.a + row.b + row.c + row.x1 + row.x2).find(',') != std::string::npos;
        if (row.separator != '.' || holdsComma) continue;
        row.separator = ',';
        row.a = WithSeparator(row.a, ',');
        row.b = WithSeparator(row.b, ',');
        row.c = WithSeparator(row.c, ',');
        row.x1 = WithSeparator(row.x1, ',');
        if (row.IsFault()) {
            // The report's closing "." is no separator.
            row.x2 = WithSeparator(row.x2.substr(0, row.x2.size() - 1), ',') + '.';
        } else {
            row.x2 = WithSeparator(row.x2, ',');
        }
        ExpectShown(row);
        ++turned;
    }
    EXPECT_GT(turned, 0);
}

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
