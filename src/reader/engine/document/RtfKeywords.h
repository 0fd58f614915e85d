// The RTF control words the reader acts on, and the text of the typographic characters it
// turns into GBK. Every other control word is formatting and is ignored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pageloom::rtf {

enum class Action : std::uint8_t {
    Destination, // the group holds no body text: skip all of it
    LineEnd,     // CR LF
    Tab,         // a tab
    Blank,       // a blank
    Symbol,      // a typographic character, see Symbol
    Unicode,     // \uN
    UnicodeSkip, // \ucN
    Binary,      // \binN
};

enum Symbol : std::uint8_t {
    kEmDash,
    kEnDash,
    kLeftQuote,
    kRightQuote,
    kLeftDoubleQuote,
    kRightDoubleQuote,
    kBullet,
    kSymbolCount,
};

struct Keyword {
    std::string_view name;
    Action action;
    std::uint8_t symbol = 0;
};

// The control word `name` (without its backslash and parameter), or null when it is not one the
// reader acts on. Fast for the millions of formatting words a large document holds.
const Keyword* FindKeyword(std::string_view name);

// GBK text of the typographic characters; a character GBK lacks gets a look-alike.
const std::array<std::string, kSymbolCount>& SymbolTexts();

} // namespace pageloom::rtf
