/*
 * Collects bytes in a growing vector; wider fields are split into narrower ones, low half first,
 * so 0x1234 becomes 34 12 whatever the host's byte order.
 */
#pragma once
// Little-endian field writer for the hand-made file headers.

#include <cstdint>
#include <utility>
#include <vector>

namespace generator {

class ByteWriter {
  public:
    void U8(unsigned char value) { bytes_.push_back(value); }
    void U16(std::uint16_t value) {
        U8(static_cast<unsigned char>(value & 0xFF));
        U8(static_cast<unsigned char>(value >> 8));
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    // Moves the bytes out, so call it last, once the file is complete.
    std::vector<unsigned char> Take() { return std::move(bytes_); }

  private:
    std::vector<unsigned char> bytes_;
};

}  // namespace generator
