#include "batch_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform.h"
#include "progress.h"

namespace cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

int AnswerFile(int fd, BatchSolver& solver, LineBuffer& buffer, ProgressLine* progress) {
    std::size_t filled = 0;  // an unfinished line kept at the front
    std::uint64_t bytesRead = 0;
    const std::uint64_t linesBefore = solver.LinesAnswered();
    bool atStart = true;    // a UTF-8 byte order mark may still come
    bool skipping = false;  // the rest of a line too long to read, up to its LF
    for (;;) {
        if (filled == buffer.Capacity()) {
            if (!buffer.AtLongest()) {
                buffer.Grow();
            } else {
                // A line that never ends (/dev/zero) must not take all the
                // memory: it is answered now, in its place, and the rest of
                // it is read past.
                solver.AnswerTooLong(LineBuffer::kLongestLine);
                solver.FlushOutput();
                if (solver.OutputFailed()) return 0;
                filled = 0;
                skipping = true;
            }
        }
        char* const data = buffer.Data();
        const std::size_t wanted = buffer.Capacity() - filled;
        const ssize_t got = read(fd, data + filled, TransferSize(wanted));
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            if (progress != nullptr)
                progress->Finish(bytesRead, solver.LinesAnswered() - linesBefore);
            return error;
        }
        if (got == 0) break;
        const auto fresh = static_cast<std::size_t>(got);
        bytesRead += fresh;
        std::size_t unscanned = filled;
        filled += fresh;
        if (skipping) {
            const auto* const lineEnd = static_cast<const char*>(std::memchr(data, '\n', filled));
            if (lineEnd == nullptr) {
                filled = 0;
                if (progress != nullptr)
                    progress->Update(bytesRead, solver.LinesAnswered() - linesBefore);
                continue;
            }
            filled = static_cast<std::size_t>(data + filled - (lineEnd + 1));
            std::memmove(data, lineEnd + 1, filled);
            unscanned = 0;
            skipping = false;
        }
        if (atStart) {
            // Some editors start a UTF-8 file with a byte order mark; it is
            // no part of the first text.
            const std::size_t seen = std::min(filled, kByteOrderMark.size());
            if (std::string_view(data, seen) == kByteOrderMark.substr(0, seen)) {
                if (seen < kByteOrderMark.size()) continue;
                filled -= seen;
                std::memmove(data, data + seen, filled);
                unscanned = 0;
            }
            atStart = false;
        }
        if (std::memchr(data + unscanned, '\n', filled - unscanned) == nullptr) continue;
        const std::size_t answered = solver.AnswerLines(std::string_view(data, filled));
        filled -= answered;
        std::memmove(data, data + answered, filled);
        // Less than asked for: the writer is slower than we are (a person
        // typing, a program thinking), so its answers go out now rather than
        // when the buffer is full. A fast writer still gets large writes.
        if (fresh < wanted) solver.FlushOutput();
        if (progress != nullptr) progress->Update(bytesRead, solver.LinesAnswered() - linesBefore);
        if (solver.OutputFailed()) return 0;
    }
    if (filled > 0) solver.AnswerLine(std::string_view(buffer.Data(), filled));
    if (progress != nullptr) progress->Finish(bytesRead, solver.LinesAnswered() - linesBefore);
    return 0;
}

}  // namespace cli
