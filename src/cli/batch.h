#pragma once
// Batch solving: lines of "A<TAB>B<TAB>C" in, one line "X1<TAB>X2" or
// "error<TAB>message" out for each, in order.

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// Appends the answer line (with its newline) for one input line.
void SolveBatchLine(std::string_view line, char separator, std::string& out);

// Reads all of `input` and writes the answers to `output`; false on an I/O error.
bool RunBatch(std::FILE* input, std::FILE* output, char separator);

}  // namespace cli
