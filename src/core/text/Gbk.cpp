/*
 * Converts between GBK-family bytes and UTF-8 with per-thread iconv converters that replace bad
 * input instead of failing; CodePointToGbk encodes one code point as UTF-8 by hand and sends it
 * through Utf8ToGbk.
 */
#include "core/text/Gbk.h"

#include "core/text/Iconv.h"

namespace pageloom {

std::string GbkToUtf8(std::string_view gbk) {
    // Each thread gets its own converter because the iconv descriptor keeps state; reading GB18030
    // also covers four-byte characters.
    thread_local IconvConverter converter("UTF-8", "GB18030");
    std::string utf8;
    utf8.reserve(gbk.size() * 3 / 2 + 4);
    converter.Append(
        gbk,
        [](std::string_view rest, std::string& out) {
            // Only one byte is passed over per failure, so a bad lead byte followed by a valid
            // character loses just the lead.
            out.append(rest[0] == '\x80' ? "\xE2\x82\xAC" : "\xEF\xBF\xBD"); // € or U+FFFD
            return std::size_t{1};
        },
        utf8);
    return utf8;
}

std::string Utf8ToGbk(std::string_view utf8) {
    thread_local IconvConverter converter("GBK", "UTF-8");
    // Utf8SequenceLength skips a whole malformed or unmappable sequence, so one such character
    // yields one "?".
    return converter.Run(utf8, "?", Utf8SequenceLength);
}

std::string CodePointToGbk(char32_t codePoint) {
    if (codePoint < 0x80)
        return std::string(1, static_cast<char>(codePoint));
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    char utf8[4];
    size_t n;
    if (codePoint < 0x800) {
        utf8[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        utf8[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        n = 2;
    } else if (codePoint < 0x10000) {
        utf8[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        utf8[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        n = 3;
    } else {
        utf8[0] = static_cast<char>(0xF0 | (codePoint >> 18));
        utf8[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
        n = 4;
    }
    std::string gbk = Utf8ToGbk(std::string_view(utf8, n));
    // A "?" result can only be a replacement: the code point '?' is below 0x80 and returned
    // earlier.
    return gbk == "?" ? std::string{} : gbk;
}

} // namespace pageloom
