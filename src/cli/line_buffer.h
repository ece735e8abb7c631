#pragma once
// The batch's read buffer: grows only for a line longer than itself, without
// copying (mremap; on Windows, pages committed in space reserved at once), so
// the memory used stays near the longest line. It never grows past room for a
// line of kLongestLine bytes and its LF: a longer line is not read into memory
// but answered as too long.

#include <cstddef>

namespace cli {

class LineBuffer {
  public:
    static constexpr std::size_t kLongestLine = std::size_t{16} << 20;

    LineBuffer();
    ~LineBuffer();
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    char* Data() noexcept { return data_; }
    std::size_t Capacity() const noexcept { return capacity_; }
    bool AtLongest() const noexcept;
    void Grow();  // throws std::bad_alloc; only below AtLongest()

  private:
    char* data_;
    std::size_t capacity_;
};

}  // namespace cli
