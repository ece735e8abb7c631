#pragma once
// Batch answers: lines of "A<TAB>B<TAB>C" in, one line "X1<TAB>X2" or
// "error<TAB>message" out for each, in order, so that output line N always
// answers input line N.
//   "1\t-3\t2"      -> "2.000\t1.000"
//   "1\t-3\t2\r"    -> "2.000\t1.000"       (the CR belongs to a CRLF ending)
//   "0\t-2\t5"      -> "error\tFloating point division by zero."
//   "abc\t1\t1"     -> "error\t'abc' is not a valid floating point value."
//   "1\t2"          -> "error\texpected 3 TAB-separated fields, found 2"
//   ""              -> "error\tblank line: expected 3 TAB-separated fields"
//   (over 16 MiB)   -> "error\tline longer than 16777216 bytes"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output.h"

namespace cli {

class BatchSolver {
  public:
    BatchSolver(char separator, Output& output);

    // Answers one line given without its LF; one CR at its end is dropped.
    void AnswerLine(std::string_view line);

    // Answers every LF-terminated line of `data` and returns how many bytes
    // they take; the rest is an unfinished line.
    std::size_t AnswerLines(std::string_view data);

    // Answers a line too long to be read (`longest` is the limit it passed).
    void AnswerTooLong(std::size_t longest);

    std::uint64_t LinesAnswered() const noexcept { return lines_; }
    bool OutputFailed() const noexcept { return output_.Failed(); }
    void FlushOutput() { output_.Flush(); }

  private:
    char separator_;
    Output& output_;
    std::uint64_t lines_ = 0;
};

}  // namespace cli
