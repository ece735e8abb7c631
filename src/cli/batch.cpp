#include "batch.h"

#include <array>
#include <vector>

#include "core/solve_line.h"
#include "runtime/faults.h"
#include "runtime/report.h"

namespace cli {

void SolveBatchLine(std::string_view line, char separator, std::string& out) {
    std::array<std::string_view, 3> fields;
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        const std::string_view field = line.substr(
            start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (count < fields.size()) fields[count] = field;
        ++count;
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (count != fields.size()) {
        out += "error\texpected 3 TAB-separated fields, found ";
        out += std::to_string(count);
        out += '\n';
        return;
    }
    thread_local core::RootTexts texts;
    try {
        core::SolveTexts(fields[0], fields[1], fields[2], separator, texts);
    } catch (const runtime::Exception& fault) {
        out += "error\t";
        out += runtime::ErrorReportText(fault.Message());
        out += '\n';
        return;
    }
    out += texts.x1;
    out += '\t';
    out += texts.x2;
    out += '\n';
}

bool RunBatch(std::FILE* input, std::FILE* output, char separator) {
    constexpr std::size_t kChunk = 1 << 16;
    std::vector<char> buffer(kChunk);
    std::size_t filled = 0;  // bytes of an unfinished line kept at the front
    std::string answers;
    answers.reserve(2 * kChunk);

    const auto flush = [&] {
        const bool ok = std::fwrite(answers.data(), 1, answers.size(), output) == answers.size();
        answers.clear();
        return ok;
    };

    for (;;) {
        if (filled == buffer.size()) buffer.resize(buffer.size() * 2);  // a very long line
        const std::size_t got =
            std::fread(buffer.data() + filled, 1, buffer.size() - filled, input);
        const std::size_t available = filled + got;
        const std::string_view data(buffer.data(), available);
        std::size_t lineStart = 0;
        for (std::size_t newline; (newline = data.find('\n', lineStart)) != std::string_view::npos;
             lineStart = newline + 1) {
            SolveBatchLine(data.substr(lineStart, newline - lineStart), separator, answers);
            if (answers.size() >= kChunk && !flush()) return false;
        }
        filled = available - lineStart;
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(lineStart),
                  buffer.begin() + static_cast<std::ptrdiff_t>(available), buffer.begin());
        if (got == 0) {
            if (std::ferror(input)) return false;
            break;
        }
    }
    if (filled > 0) SolveBatchLine(std::string_view(buffer.data(), filled), separator, answers);
    return flush() && std::fflush(output) == 0;
}

}  // namespace cli
