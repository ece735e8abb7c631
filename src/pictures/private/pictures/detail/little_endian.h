#pragma once
// Little-endian fields of the picture files the layer reads itself. The
// caller has checked that the bytes are there.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vcl {

inline std::uint32_t ReadU32(std::span<const unsigned char> d, std::size_t at) {
    return std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 | std::uint32_t{d[at + 2]} << 16 |
           std::uint32_t{d[at + 3]} << 24;
}

inline std::uint16_t ReadU16(std::span<const unsigned char> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

}  // namespace vcl
