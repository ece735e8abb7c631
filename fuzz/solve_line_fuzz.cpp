// Feeds arbitrary bytes through the whole request: three field texts,
// conversion, storing, roots and formatting. Any outcome but a clean text or
// one of the program's faults is a bug.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/solve_line.h"
#include "runtime/faults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\t');
    const std::size_t second =
        first == std::string_view::npos ? first : input.find('\t', first + 1);
    if (second == std::string_view::npos) return 0;
    core::RootTexts texts;
    for (const char separator : {'.', ','}) {
        try {
            core::SolveTexts(input.substr(0, first), input.substr(first + 1, second - first - 1),
                             input.substr(second + 1), separator, texts);
        } catch (const runtime::Exception&) {
        }
    }
    return 0;
}
