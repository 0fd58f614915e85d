// Test references: code points as UTF-8 and UTF-16 bytes by the arithmetic of the standards.
#pragma once

#include <string>
#include <vector>

namespace pageloom {

// Picks the one to four byte form by the size of the code point: the first byte carries the length
// prefix and each following byte six bits, so U+20AC gives E2 82 AC.
inline std::string Utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Each 16-bit unit becomes two bytes, the high one first when bigEndian, else the low one first.
inline std::string Utf16Of(char32_t c, bool bigEndian) {
    std::vector<char16_t> units;
    if (c < 0x10000) {
        units.push_back(static_cast<char16_t>(c));
    } else {
        // Above U+FFFF the value less 0x10000 is split into ten high and ten low bits, so U+1F600
        // gives D83D then DE00.
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    std::string s;
    for (char16_t u : units) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        s += bigEndian ? high : low;
        s += bigEndian ? low : high;
    }
    return s;
}

} // namespace pageloom
