// Windows has no mremap: the buffer reserves the address space of its
// largest size at once and commits pages as it grows, so it never moves and
// only what has been committed takes memory.
#include <windows.h>

#include <algorithm>
#include <new>

#include "line_buffer.h"

namespace cli {
namespace {

constexpr std::size_t kReadSize = std::size_t{1} << 17;
constexpr std::size_t kLargest = LineBuffer::kLongestLine + 1;  // the LF too

char* ReserveBuffer() {
    void* const memory = VirtualAlloc(nullptr, kLargest, MEM_RESERVE, PAGE_NOACCESS);
    if (memory == nullptr) throw std::bad_alloc();
    if (VirtualAlloc(memory, kReadSize, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
        VirtualFree(memory, 0, MEM_RELEASE);
        throw std::bad_alloc();
    }
    return static_cast<char*>(memory);
}

}  // namespace

LineBuffer::LineBuffer() : data_(ReserveBuffer()), capacity_(kReadSize) {}

LineBuffer::~LineBuffer() { VirtualFree(data_, 0, MEM_RELEASE); }

bool LineBuffer::AtLongest() const noexcept { return capacity_ >= kLargest; }

void LineBuffer::Grow() {
    // Half as much again, as on POSIX: the committed pages are only touched as
    // the line is read into them.
    const std::size_t grown = std::min(capacity_ + capacity_ / 2, kLargest);
    if (VirtualAlloc(data_, grown, MEM_COMMIT, PAGE_READWRITE) == nullptr) throw std::bad_alloc();
    capacity_ = grown;
}

}  // namespace cli
