// One character at a time through glibc's iconv, for building code tables once: the code point
// of one encoded character, or the bytes of one code point.
#pragma once

#include "core/text/Iconv.h"

#include <optional>
#include <string>
#include <string_view>

namespace pageloom {

class IconvCodePoint {
public:
    // Between `encoding` (iconv's name) and Unicode.
    explicit IconvCodePoint(const char* encoding);

    // The code point `bytes` make when they are exactly one character of the encoding.
    std::optional<char32_t> Decode(std::string_view bytes);
    // The bytes of `c` in the encoding, when it has the character.
    std::optional<std::string> Encode(char32_t c);

private:
    IconvConverter toUnicode_;
    IconvConverter fromUnicode_;
    std::string out_;
};

} // namespace pageloom
