/*
 * Gathers output in memory and passes it on in large pieces through WriteSome. Once a write fails,
 * its errno stays in error_ and later flushes discard their text.
 */
#include "output.h"

#include <cerrno>

#include "platform.h"

namespace cli {

int WriteAll(int fd, std::string_view text) noexcept {
    while (!text.empty()) {
        const std::ptrdiff_t written = WriteSome(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

Output::Output(int fd, std::size_t flushAt) : fd_(fd), flushAt_(flushAt) {
    // Room for a full buffer plus the longest ordinary answer line, so that
    // appending never reallocates.
    if (flushAt_ < (std::size_t{1} << 24)) buffer_.reserve(flushAt_ + 4096);
}

void Output::Flush() {
    if (fd_ < 0) return;
    if (error_ == 0) error_ = WriteAll(fd_, buffer_);
    // Emptied after a failure too, so that a lost output does not make the buffer grow.
    buffer_.clear();
}

void Output::Append(std::string_view text) {
    if (text.size() < flushAt_ || fd_ < 0) {
        buffer_ += text;
        return;
    }
    // The gathered text goes first, or this one would overtake it.
    Flush();
    if (error_ == 0) error_ = WriteAll(fd_, text);
}

}  // namespace cli
