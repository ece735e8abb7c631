#pragma once
// Reading one batch input to its end, the lines answered as they arrive.

#include "batch_solver.h"
#include "line_buffer.h"

namespace cli {

class ProgressLine;

// Reads `fd` to its end and answers every line, the last one also without an
// LF; a UTF-8 byte order mark at the very start is skipped, and a line longer
// than LineBuffer::kLongestLine is answered as too long. Stops early once
// the output has failed. Returns 0, or the errno of a read failure (the lines
// read before it are answered; an unfinished last line is not). `progress`,
// when given, is redrawn as the lines go and finished at the end of the file.
int AnswerFile(int fd, BatchSolver& solver, LineBuffer& buffer, ProgressLine* progress);

}  // namespace cli
