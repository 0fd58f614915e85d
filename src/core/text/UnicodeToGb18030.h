// UTF-8 and UTF-16 turned into GB18030 at memory speed, for novels of 40 MB: glibc's mapping
// of the Basic Multilingual Plane as a generated table (Gb18030Table.h) and the standard's
// arithmetic above it; lines of Chinese text go 64 bytes at a time where the processor has
// AVX-512 (Utf8Blocks.h), chosen inside the conversion. Malformed input gives what
// glibc's converter gives with the house's replacement rule: U+FFFD in place of each malformed
// sequence (a UTF-8 lead and the continuation bytes it asks for, as far as they are there; a UTF-16
// unit; a byte left over).
#pragma once

#include <cstddef>
#include <string_view>

namespace pageloom {

// The most bytes the conversions write for `size` bytes of input.
constexpr std::size_t MaxGb18030Size(std::size_t size) {
    return 4 * size;
}

// Writes the GB18030 text of `bytes` at `out`, which has room for MaxGb18030Size(bytes.size())
// bytes (all of which it may write), and returns how many bytes of text it wrote.
std::size_t Utf8ToGb18030(std::string_view bytes, char* out);
std::size_t Utf16ToGb18030(std::string_view bytes, bool bigEndian, char* out);

} // namespace pageloom
