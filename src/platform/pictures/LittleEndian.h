// Little-endian integers inside a byte buffer, as Windows file formats store them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pageloom {

// The integer at `offset`; the caller has checked that its bytes lie inside `bytes`.
inline std::uint16_t U16At(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

inline std::uint32_t U32At(std::string_view bytes, std::size_t offset) {
    return U16At(bytes, offset) | static_cast<std::uint32_t>(U16At(bytes, offset + 2)) << 16;
}

} // namespace pageloom
