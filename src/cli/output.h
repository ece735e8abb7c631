#pragma once
// Standard output through one large buffer and write(2), every write checked.
// The first failure is kept (and later writes are dropped), so the caller
// reports it once.

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// Writes all of `text` to `fd`, retrying after interruptions and partial
// writes. Returns 0, or the errno of the failure.
int WriteAll(int fd, std::string_view text) noexcept;

class Output {
  public:
    static constexpr std::size_t kFlushAt = std::size_t{1} << 17;

    // Writes reach `fd` once `flushAt` bytes have gathered (or on Flush).
    // With a negative `fd` everything stays in the buffer (tests, fuzzing).
    explicit Output(int fd, std::size_t flushAt = kFlushAt);

    // Append to this freely, then call FlushIfFull().
    std::string& Buffer() noexcept { return buffer_; }
    void FlushIfFull() {
        if (buffer_.size() >= flushAt_) Flush();
    }
    void Flush();

    // Appends `text`; a long one goes straight to the file without being
    // copied into the buffer (the batch quotes whole lines in its messages).
    void Append(std::string_view text);

    bool Failed() const noexcept { return error_ != 0; }
    int Error() const noexcept { return error_; }

  private:
    int fd_;
    std::size_t flushAt_;
    std::string buffer_;
    int error_ = 0;
};

}  // namespace cli
