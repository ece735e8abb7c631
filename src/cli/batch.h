#pragma once
// Batch solving: lines of "A<TAB>B<TAB>C" in, one line "X1<TAB>X2" or
// "error<TAB>message" out for each, in order, so that output line N always
// answers input line N.
//   "1\t-3\t2"      -> "2.000\t1.000"
//   "1\t-3\t2\r"    -> "2.000\t1.000"       (the CR belongs to a CRLF ending)
//   "0\t-2\t5"      -> "error\tFloating point division by zero."
//   "abc\t1\t1"     -> "error\t'abc' is not a valid floating point value."
//   "1\t2"          -> "error\texpected 3 TAB-separated fields, found 2"
//   ""              -> "error\tblank line: expected 3 TAB-separated fields"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "output.h"

namespace runtime {
class Exception;
}

namespace cli {

class ProgressLine;

class BatchSolver {
  public:
    BatchSolver(char separator, Output& output);

    // Answers one line given without its LF; one CR at its end is dropped.
    void AnswerLine(std::string_view line);

    // Answers every LF-terminated line of `data` and returns how many bytes
    // they take; the rest is an unfinished line.
    std::size_t AnswerLines(std::string_view data);

    std::uint64_t LinesAnswered() const noexcept { return lines_; }
    bool OutputFailed() const noexcept { return output_.Failed(); }
    void FlushOutput() { output_.Flush(); }

  private:
    void AnswerNotANumber(std::string_view text);
    void AnswerFault(const runtime::Exception& fault);

    char separator_;
    Output& output_;
    // The error report's text for a text that is no number is head + text +
    // tail (the core's words, taken apart once at start-up), so that a huge
    // text is copied straight from the input to the output.
    std::string notANumberHead_;
    std::string notANumberTail_;
    bool notANumberSplit_ = false;
    std::uint64_t lines_ = 0;
};

// The read buffer: grows only for a line longer than itself, without copying
// (mremap), so the memory used stays near the longest line.
class LineBuffer {
  public:
    LineBuffer();
    ~LineBuffer();
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    char* Data() noexcept { return data_; }
    std::size_t Capacity() const noexcept { return capacity_; }
    void Grow();  // throws std::bad_alloc

  private:
    char* data_;
    std::size_t capacity_;
};

// Reads `fd` to its end and answers every line, the last one also without an
// LF; a UTF-8 byte order mark at the very start is skipped. Stops early once the output has failed.
// Returns 0, or the errno of a read failure (the lines read before it are answered; an unfinished
// last line is not). `progress`, when given, is redrawn as the lines go and finished at the end of
// the file.
int AnswerFile(int fd, BatchSolver& solver, LineBuffer& buffer, ProgressLine* progress);

}  // namespace cli
