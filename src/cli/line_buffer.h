#pragma once
// The batch's read buffer: grows only for a line longer than itself, without
// copying (mremap), so the memory used stays near the longest line.

#include <cstddef>

namespace cli {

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

}  // namespace cli
