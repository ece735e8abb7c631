/*
 * Answers batch input line by line into the shared output: AnswerLines cuts a block at its LFs and
 * gives each piece to AnswerLine, which checks the field count, has the core solve the three texts
 * and appends either the roots or an error. Each answer appends one LF and raises lines_ by one,
 * which keeps output lines matched to input lines.
 */
#include "batch_solver.h"

#include <cstring>
#include <string>

#include "core/solve_line.h"

namespace cli {
namespace {

constexpr std::string_view kBlankLine = "error\tblank line: expected 3 TAB-separated fields\n";
constexpr std::string_view kFieldCount = "error\texpected 3 TAB-separated fields, found ";

// The search goes by length, so a null byte in the input does not end it; an empty range gives a
// null pointer.
const char* FindByte(const char* from, const char* end, char byte) {
    return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(end - from)));
}

}  // namespace

BatchSolver::BatchSolver(char separator, Output& output) : separator_(separator), output_(output) {}

void BatchSolver::AnswerLine(std::string_view line) {
    ++lines_;
    // This comes before the blank test, so a line holding only a CR counts as blank. Just one CR
    // goes: a second one would stay in the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    std::string& out = output_.Buffer();
    if (begin == end) {
        out += kBlankLine;
        return;
    }
    const char* const firstTab = FindByte(begin, end, '\t');
    const char* const secondTab = firstTab ? FindByte(firstTab + 1, end, '\t') : nullptr;
    // Exactly two TABs are accepted. Otherwise the fields are counted as TABs plus one: "1\t2"
    // gives 2, and a line with three TABs gives 4.
    if (secondTab == nullptr || FindByte(secondTab + 1, end, '\t') != nullptr) {
        std::size_t fields = 1;
        for (const char* tab = firstTab; tab != nullptr; tab = FindByte(tab + 1, end, '\t')) {
            ++fields;
        }
        out += kFieldCount;
        out += std::to_string(fields);
        out += '\n';
        return;
    }
    const core::LineOutcome outcome = core::SolveLine(
        std::string_view(begin, static_cast<std::size_t>(firstTab - begin)),
        std::string_view(firstTab + 1, static_cast<std::size_t>(secondTab - firstTab - 1)),
        std::string_view(secondTab + 1, static_cast<std::size_t>(end - secondTab - 1)), separator_);
    if (outcome.kind == core::LineOutcome::Kind::Roots) {
        core::AppendRootPair(out, outcome.roots, separator_, '\t');
        out += '\n';
        return;
    }
    const core::FaultReport report = core::ReportOf(outcome);
    out += "error\t";
    out += report.head;
    // A text that is no number may be very long: it goes from the read
    // buffer to the output without a copy in between.
    output_.Append(report.text);
    output_.Buffer() += report.tail;
    output_.Buffer() += '\n';
}

// Counts as a full answer, because the caller reads past the rest of that input line without
// calling AnswerLine for it.
void BatchSolver::AnswerTooLong(std::size_t longest) {
    ++lines_;
    std::string& out = output_.Buffer();
    out += "error\tline longer than ";
    out += std::to_string(longest);
    out += " bytes\n";
}

std::size_t BatchSolver::AnswerLines(std::string_view data) {
    const char* const begin = data.data();
    const char* const end = begin + data.size();
    const char* lineStart = begin;
    for (const char* newline; (newline = FindByte(lineStart, end, '\n')) != nullptr;
         lineStart = newline + 1) {
        AnswerLine(std::string_view(lineStart, static_cast<std::size_t>(newline - lineStart)));
        output_.FlushIfFull();
    }
    // For "1\t2\t3\n4" this is 6, the bytes up to and including the LF, and the "4" is left to the
    // caller; without an LF it is 0.
    return static_cast<std::size_t>(lineStart - begin);
}

}  // namespace cli
