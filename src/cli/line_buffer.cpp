#include "line_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace cli {
namespace {

constexpr std::size_t kReadSize = std::size_t{1} << 17;
constexpr std::size_t kLargest = LineBuffer::kLongestLine + 1;  // the LF too

char* MapBuffer(std::size_t size) {
    void* const memory =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(memory);
}

}  // namespace

LineBuffer::LineBuffer() : data_(MapBuffer(kReadSize)), capacity_(kReadSize) {}

LineBuffer::~LineBuffer() { munmap(data_, capacity_); }

bool LineBuffer::AtLongest() const noexcept { return capacity_ >= kLargest; }

void LineBuffer::Grow() {
    // Half as much again: the pages are only touched as the line is read
    // into them, so at most about 1.5 times the longest line is resident.
    const std::size_t grown = std::min(capacity_ + capacity_ / 2, kLargest);
    void* const moved = mremap(data_, capacity_, grown, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(moved);
    capacity_ = grown;
}

}  // namespace cli
