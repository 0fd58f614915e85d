// Conversion between the document's GBK bytes and UTF-8, for the edges only:
// messages, file names and drawing. Everything inside the engine stays GBK, or GB18030 for
// text that GBK cannot hold (GBK is a part of GB18030).
#pragma once

#include <string>
#include <string_view>

namespace pageloom {

// GBK (or GB18030) bytes to UTF-8. A byte 0x80 alone is the euro sign, as Windows shows it;
// any other byte that does not start a valid character becomes U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK. A character GBK cannot hold becomes "?".
std::string Utf8ToGbk(std::string_view utf8);

// One Unicode code point as GBK bytes; empty when GBK has no such character.
std::string CodePointToGbk(char32_t codePoint);

} // namespace pageloom
