// Text measuring in the page font, in whole pixels, for the line breaker and the page height.
#pragma once

#include <cstdint>
#include <string>

namespace pageloom {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;

    // The advance of one character. `code` is a single byte (0..255), a double-byte GBK
    // character as lead * 256 + trail, or a four-byte GB18030 character as its four bytes,
    // the first one highest (0x81308130 and above).
    virtual int CharWidth(uint32_t code) = 0;
    // The height of a block of GBK text whose lines are separated by CR LF, as an auto-sized
    // label shows it.
    virtual int TextHeight(const std::string& gbkText) = 0;
};

// The number of lines of a text whose lines are separated by CR LF (at least 1).
inline int CrLfLineCount(const std::string& text) {
    int lines = 1;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        lines += text[i] == '\r' && text[i + 1] == '\n';
    return lines;
}

} // namespace pageloom
