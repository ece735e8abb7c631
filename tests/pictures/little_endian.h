/*
 * Assembles integers from single bytes, lowest first, whatever the host's byte order or alignment;
 * callers must keep offset plus field size within the span.
 */
#pragma once
// Reads little-endian header fields out of a byte span.

#include <cstddef>
#include <cstdint>
#include <span>

namespace testing_support {

inline std::uint32_t U16At(std::span<const unsigned char> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::uint32_t U32At(std::span<const unsigned char> bytes, std::size_t offset) {
    return U16At(bytes, offset) | U16At(bytes, offset + 2) << 16;
}

// Reinterprets the same 32 bits: FF FF FF FF gives -1.
inline std::int32_t I32At(std::span<const unsigned char> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(U32At(bytes, offset));
}

}  // namespace testing_support
