#include "batch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "core/convert.h"
#include "core/format.h"
#include "core/roots.h"
#include "progress.h"
#include "runtime/faults.h"
#include "runtime/report.h"

namespace cli {
namespace {

constexpr std::string_view kBlankLine = "error\tblank line: expected 3 TAB-separated fields\n";
constexpr std::string_view kFieldCount = "error\texpected 3 TAB-separated fields, found ";

const char* FindByte(const char* from, const char* end, char byte) {
    return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(end - from)));
}

}  // namespace

BatchSolver::BatchSolver(char separator, Output& output) : separator_(separator), output_(output) {
    constexpr char kMarker = '\x01';
    const std::string framed =
        runtime::ErrorReportText(runtime::NotAValidFloatMessage(std::string_view(&kMarker, 1)));
    const std::size_t marker = framed.find(kMarker);
    // The tail decides the report's final "."; without one the text would.
    if (marker != std::string::npos && framed.find(kMarker, marker + 1) == std::string::npos &&
        marker + 1 < framed.size()) {
        notANumberHead_ = framed.substr(0, marker);
        notANumberTail_ = framed.substr(marker + 1);
        notANumberSplit_ = true;
    }
}

void BatchSolver::AnswerNotANumber(std::string_view text) {
    std::string& out = output_.Buffer();
    out += "error\t";
    if (notANumberSplit_) {
        out += notANumberHead_;
        output_.Append(text);
        output_.Buffer() += notANumberTail_;
    } else {
        out += runtime::ErrorReportText(runtime::NotAValidFloatMessage(text));
    }
    output_.Buffer() += '\n';
}

void BatchSolver::AnswerFault(const runtime::Exception& fault) {
    std::string& out = output_.Buffer();
    out += "error\t";
    out += runtime::ErrorReportText(fault.Message());
    out += '\n';
}

void BatchSolver::AnswerLine(std::string_view line) {
    ++lines_;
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
    const std::string_view texts[3] = {
        std::string_view(begin, static_cast<std::size_t>(firstTab - begin)),
        std::string_view(firstTab + 1, static_cast<std::size_t>(secondTab - firstTab - 1)),
        std::string_view(secondTab + 1, static_cast<std::size_t>(end - secondTab - 1)),
    };
    try {
        // Each coefficient is read and stored before the next is looked at,
        // as the solver window does: the first fault wins.
        float coefficients[3];
        for (int i = 0; i < 3; ++i) {
            const std::optional<runtime::Extended> value =
                core::ParseExtended(texts[i], separator_);
            if (!value) {
                AnswerNotANumber(texts[i]);
                return;
            }
            coefficients[i] = core::StoreSingle(*value);
        }
        const core::RootValues roots =
            core::ComputeRoots(coefficients[0], coefficients[1], coefficients[2]);
        if (roots.kind == core::RootValues::Kind::Real) {
            core::AppendFormatted(out, roots.first, core::Decimals::Three, separator_);
            out += '\t';
            core::AppendFormatted(out, roots.second, core::Decimals::Three, separator_);
            out += '\n';
            return;
        }
        // X1 is re "+" im "i", X2 is re "-" im "i", signs joined as they
        // stand: each part is formatted once and copied.
        const std::size_t realStart = out.size();
        core::AppendFormatted(out, roots.first, core::Decimals::Two, separator_);
        const std::size_t realLength = out.size() - realStart;
        out += '+';
        const std::size_t imaginaryStart = out.size();
        core::AppendFormatted(out, roots.second, core::Decimals::Two, separator_);
        const std::size_t imaginaryLength = out.size() - imaginaryStart;
        out += "i\t";
        out.append(out, realStart, realLength);
        out += '-';
        out.append(out, imaginaryStart, imaginaryLength);
        out += "i\n";
    } catch (const runtime::Exception& fault) {
        AnswerFault(fault);
    }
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
    return static_cast<std::size_t>(lineStart - begin);
}

namespace {

constexpr std::size_t kReadSize = std::size_t{1} << 17;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char* MapBuffer(std::size_t size) {
    void* const memory =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(memory);
}

}  // namespace

LineBuffer::LineBuffer() : data_(MapBuffer(kReadSize)), capacity_(kReadSize) {}

LineBuffer::~LineBuffer() { munmap(data_, capacity_); }

void LineBuffer::Grow() {
    // Half as much again: the pages are only touched as the line is read
    // into them, so at most about 1.5 times the longest line is resident.
    const std::size_t grown = capacity_ + capacity_ / 2;
    void* const moved = mremap(data_, capacity_, grown, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(moved);
    capacity_ = grown;
}

int AnswerFile(int fd, BatchSolver& solver, LineBuffer& buffer, ProgressLine* progress) {
    std::size_t filled = 0;  // an unfinished line kept at the front
    std::uint64_t bytesRead = 0;
    const std::uint64_t linesBefore = solver.LinesAnswered();
    bool atStart = true;  // a UTF-8 byte order mark may still come
    for (;;) {
        if (filled == buffer.Capacity()) buffer.Grow();
        char* const data = buffer.Data();
        const std::size_t wanted = buffer.Capacity() - filled;
        const ssize_t got = read(fd, data + filled, wanted);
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
