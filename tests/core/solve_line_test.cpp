/*
 * Checks core::SolveLine, which takes three coefficient texts and a separator and returns an
 * outcome holding either roots or a fault. The first test runs the rows of the examples file and
 * compares the root pair, or the joined report, with the row's texts. The second checks which
 * fault comes first when several texts are bad, and that the outcome points into the caller's own
 * text.
 */
#include "core/solve_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "examples_file.h"

namespace {

using testing_support::Example;

std::string ReportText(const core::LineOutcome& outcome) {
    const core::FaultReport report = core::ReportOf(outcome);
    return std::string(report.head) + std::string(report.text) + std::string(report.tail);
}

// The command line's way through a request gives what the window shows.
TEST(SolveLine, EveryExampleGivesTheWindowsTextsOrReport) {
    const std::vector<Example> rows = testing_support::LoadExamples(RESOLVENTE_EXAMPLES_FILE);
    for (const Example& row : rows) {
        const core::LineOutcome outcome = core::SolveLine(row.a, row.b, row.c, row.separator);
        if (row.IsFault()) {
            // This has to stop the test on failure, as the report below is only meaningful for a
            // fault. A fault row holds its whole report in x2.
            ASSERT_NE(outcome.kind, core::LineOutcome::Kind::Roots) << row.Describe();
            EXPECT_EQ(ReportText(outcome), row.x2) << row.Describe();
            continue;
        }
        ASSERT_EQ(outcome.kind, core::LineOutcome::Kind::Roots)
            << row.Describe() << " gave " << ReportText(outcome);
        // The starting text shows that AppendRootPair adds to the string and leaves what was
        // there.
        std::string pair = "before";
        core::AppendRootPair(pair, outcome.roots, row.separator, '\t');
        EXPECT_EQ(pair, "before" + row.x1 + '\t' + row.x2) << row.Describe();
    }
}

// The first text that is no number is named and viewed where it lies; a
// coefficient too large to store is a fault before the next text is read.
TEST(SolveLine, NamesTheFirstFaultyTextInOrder) {
    using Kind = core::LineOutcome::Kind;
    struct Row {
        std::array<std::string, 3> texts;
        Kind kind;
        core::Field field;
    };
    // 1E39 is above the largest single, about 3.4E38, so it overflows although it is a well-formed
    // number.
    const Row rows[] = {
        {{"x", "y", "1"}, Kind::NotANumber, core::Field::A},
        {{"1", "", "y"}, Kind::NotANumber, core::Field::B},
        {{"1", "2", " 3 4"}, Kind::NotANumber, core::Field::C},
        {{"1E39", "x", "1"}, Kind::Overflow, core::Field::A},
        {{"1", "-1E39", "x"}, Kind::Overflow, core::Field::A},
    };
    for (const Row& row : rows) {
        const core::LineOutcome outcome =
            core::SolveLine(row.texts[0], row.texts[1], row.texts[2], '.');
        const std::string shown = row.texts[0] + "|" + row.texts[1] + "|" + row.texts[2];
        EXPECT_EQ(outcome.kind, row.kind) << shown;
        // The field is compared only for texts that are no number, so the one given in the
        // overflow rows has no effect.
        if (row.kind != Kind::NotANumber) continue;
        EXPECT_EQ(outcome.field, row.field) << shown;
        // Field serves as an index here, so A, B and C must keep the values 0, 1 and 2.
        const std::string& text = row.texts[static_cast<std::size_t>(row.field)];
        // Comparing addresses, not characters, proves that the view is no copy; the row must
        // therefore outlive the outcome. The size check covers the whole text, so " 3 4" counts 4
        // with its leading space.
        EXPECT_EQ(outcome.notANumber.data(), text.data()) << shown;
        EXPECT_EQ(outcome.notANumber.size(), text.size()) << shown;
    }
}

}  // namespace
