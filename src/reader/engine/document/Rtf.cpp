#include "reader/engine/document/Rtf.h"

#include "core/text/Gbk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pageloom {
namespace {

// Groups nested deeper than this are not followed: their content is dropped (their braces are
// still counted, so the text after them comes out as usual).
constexpr size_t kMaxGroupDepth = 1024;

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

constexpr Action D = Action::Destination;

// Sorted by name (checked below) to keep the list easy to read. Control words not listed are
// formatting and are ignored.
constexpr Keyword kKeywords[] = {
    {"aftncn", D},
    {"aftnsep", D},
    {"aftnsepc", D},
    {"annotation", D},
    {"atnauthor", D},
    {"atndate", D},
    {"atnicn", D},
    {"atnid", D},
    {"atnparent", D},
    {"atnref", D},
    {"atntime", D},
    {"atrfend", D},
    {"atrfstart", D},
    {"author", D},
    {"bin", Action::Binary},
    {"bkmkend", D},
    {"bkmkstart", D},
    {"blipuid", D},
    {"bullet", Action::Symbol, kBullet},
    {"buptim", D},
    {"category", D},
    {"cell", Action::Tab},
    {"colorschememapping", D},
    {"colortbl", D},
    {"column", Action::LineEnd},
    {"comment", D},
    {"company", D},
    {"creatim", D},
    {"datafield", D},
    {"datastore", D},
    {"do", D},
    {"doccomm", D},
    {"docvar", D},
    {"dptxbxtext", D},
    {"emdash", Action::Symbol, kEmDash},
    {"emspace", Action::Blank},
    {"endash", Action::Symbol, kEnDash},
    {"enspace", Action::Blank},
    {"falt", D},
    {"fchars", D},
    {"ffdeftext", D},
    {"ffentrymcr", D},
    {"ffexitmcr", D},
    {"ffformat", D},
    {"ffhelptext", D},
    {"ffl", D},
    {"ffname", D},
    {"ffstattext", D},
    {"filetbl", D},
    {"fldinst", D},
    {"fontemb", D},
    {"fontfile", D},
    {"fonttbl", D},
    {"footer", D},
    {"footerf", D},
    {"footerl", D},
    {"footerr", D},
    {"footnote", D},
    {"ftncn", D},
    {"ftnsep", D},
    {"ftnsepc", D},
    {"generator", D},
    {"header", D},
    {"headerf", D},
    {"headerl", D},
    {"headerr", D},
    {"hlinkbase", D},
    {"info", D},
    {"keycode", D},
    {"keywords", D},
    {"latentstyles", D},
    {"lchars", D},
    {"ldblquote", Action::Symbol, kLeftDoubleQuote},
    {"levelnumbers", D},
    {"leveltext", D},
    {"lfolevel", D},
    {"line", Action::LineEnd},
    {"linkval", D},
    {"listname", D},
    {"listoverridetable", D},
    {"listpicture", D},
    {"listtable", D},
    {"listtext", D},
    {"lquote", Action::Symbol, kLeftQuote},
    {"manager", D},
    {"mmathPr", D},
    {"nestcell", Action::Tab},
    {"nestrow", Action::LineEnd},
    {"nesttableprops", D},
    {"nextfile", D},
    {"nonesttables", D},
    {"nonshppict", D},
    {"objalias", D},
    {"objclass", D},
    {"objdata", D},
    {"object", D},
    {"objname", D},
    {"objsect", D},
    {"objtime", D},
    {"oldcprops", D},
    {"oldpprops", D},
    {"oldsprops", D},
    {"oldtprops", D},
    {"operator", D},
    {"page", Action::LineEnd},
    {"panose", D},
    {"par", Action::LineEnd},
    {"password", D},
    {"passwordhash", D},
    {"pgdsctbl", D},
    {"picprop", D},
    {"pict", D},
    {"pn", D},
    {"pnseclvl", D},
    {"pntext", D},
    {"pntxta", D},
    {"pntxtb", D},
    {"printim", D},
    {"private", D},
    {"propname", D},
    {"protusertbl", D},
    {"pxe", D},
    {"qmspace", Action::Blank},
    {"rdblquote", Action::Symbol, kRightDoubleQuote},
    {"revtbl", D},
    {"revtim", D},
    {"row", Action::LineEnd},
    {"rquote", Action::Symbol, kRightQuote},
    {"rsidtbl", D},
    {"rxe", D},
    {"sect", Action::LineEnd},
    {"shpinst", D},
    {"shppict", D},
    {"shprslt", D},
    {"sn", D},
    {"sp", D},
    {"stylesheet", D},
    {"subject", D},
    {"sv", D},
    {"tab", Action::Tab},
    {"tc", D},
    {"tcn", D},
    {"template", D},
    {"themedata", D},
    {"title", D},
    {"txe", D},
    {"u", Action::Unicode},
    {"uc", Action::UnicodeSkip},
    {"userprops", D},
    {"wgrffmtfilter", D},
    {"xe", D},
    {"xform", D},
    {"xmlattrname", D},
    {"xmlattrvalue", D},
    {"xmlclose", D},
    {"xmlname", D},
    {"xmlnstbl", D},
    {"xmlopen", D},
};

constexpr bool KeywordsUnique() {
    for (size_t i = 1; i < std::size(kKeywords); ++i)
        if (!(kKeywords[i - 1].name < kKeywords[i].name))
            return false;
    return true;
}
static_assert(KeywordsUnique(), "kKeywords must be sorted by name, without repeats");

// Control words are looked up in an open-addressing hash table built at compile time: a large
// document holds millions of them, most of them formatting words that are not in the table.
constexpr size_t kHashSlots = 512; // a power of two, well above twice the keyword count
static_assert(kHashSlots >= 2 * std::size(kKeywords));

constexpr size_t HashName(std::string_view name) {
    size_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr std::array<std::int16_t, kHashSlots> kKeywordSlots = [] {
    std::array<std::int16_t, kHashSlots> slots{};
    for (auto& s : slots)
        s = -1;
    for (size_t i = 0; i < std::size(kKeywords); ++i) {
        size_t at = HashName(kKeywords[i].name) & (kHashSlots - 1);
        while (slots[at] >= 0)
            at = (at + 1) & (kHashSlots - 1);
        slots[at] = static_cast<std::int16_t>(i);
    }
    return slots;
}();

constexpr size_t kLongestKeyword = [] {
    size_t longest = 0;
    for (const Keyword& k : kKeywords)
        longest = std::max(longest, k.name.size());
    return longest;
}();

const Keyword* FindKeyword(std::string_view name) {
    if (name.size() > kLongestKeyword)
        return nullptr;
    for (size_t at = HashName(name) & (kHashSlots - 1);; at = (at + 1) & (kHashSlots - 1)) {
        const int index = kKeywordSlots[at];
        if (index < 0)
            return nullptr;
        if (kKeywords[index].name == name)
            return &kKeywords[index];
    }
}

// GBK text of the typographic characters; a character GBK lacks gets a look-alike.
const std::array<std::string, kSymbolCount>& SymbolTexts() {
    static const std::array<std::string, kSymbolCount> texts = [] {
        auto gbk = [](char32_t cp, std::string_view fallback) {
            std::string s = CodePointToGbk(cp);
            return s.empty() ? std::string(fallback) : s;
        };
        std::array<std::string, kSymbolCount> t;
        t[kEmDash] = gbk(U'\u2014', "-");
        t[kEnDash] = gbk(U'\u2013', "-");
        t[kLeftQuote] = gbk(U'\u2018', "'");
        t[kRightQuote] = gbk(U'\u2019', "'");
        t[kLeftDoubleQuote] = gbk(U'\u201C', "\"");
        t[kRightDoubleQuote] = gbk(U'\u201D', "\"");
        // GBK has no U+2022; the middle dot is its nearest neighbour.
        t[kBullet] = gbk(U'\u2022', CodePointToGbk(U'\u00B7'));
        return t;
    }();
    return texts;
}

bool IsLowSurrogate(long long v) {
    return v >= 0xDC00 && v <= 0xDFFF;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Bytes that end a run of plain text.
bool IsSpecial(unsigned char c) {
    return c == '{' || c == '}' || c == '\\' || (c < 0x20 && c != '\t');
}

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : in_(rtf) {
        out_.reserve(rtf.size());
        groups_.reserve(64);
        groups_.push_back(Group{}); // outside every group
    }

    std::string Run() {
        const size_t n = in_.size();
        while (pos_ < n) {
            const char c = in_[pos_];
            switch (c) {
            case '{':
                ++pos_;
                OpenGroup();
                break;
            case '}':
                ++pos_;
                CloseGroup();
                break;
            case '\\':
                ++pos_;
                ControlSequence();
                break;
            case '\r':
            case '\n':
                ++pos_; // line ends of the RTF source are not text
                break;
            default:
                PlainText();
                break;
            }
        }
        FlushSurrogate();
        if (out_.capacity() / 2 > out_.size() + 4096)
            out_.shrink_to_fit(); // most of a large RTF file is markup
        return std::move(out_);
    }

private:
    struct Group {
        bool skip = false; // inside a destination without body text
        int uc = 1;        // fallback characters after \uN
    };

    bool Skipping() const { return deepGroups_ > 0 || groups_.back().skip; }

    // A fallback character after \uN: true when this one is to be dropped.
    bool TakeFallback() {
        if (fallback_ == 0)
            return false;
        --fallback_;
        return true;
    }

    void OpenGroup() {
        fallback_ = 0;
        if (deepGroups_ > 0 || groups_.size() > kMaxGroupDepth)
            ++deepGroups_;
        else
            groups_.push_back(groups_.back());
    }

    void CloseGroup() {
        fallback_ = 0;
        if (deepGroups_ > 0)
            --deepGroups_;
        else if (groups_.size() > 1)
            groups_.pop_back();
        // A stray closing brace outside every group is ignored: the text after it is kept.
    }

    // Marks the current group as a destination to skip. Outside every group there is nothing
    // to skip, so a damaged document with an early closing brace keeps the rest of its text.
    void SkipGroup() {
        if (deepGroups_ == 0 && groups_.size() > 1)
            groups_.back().skip = true;
    }

    void Put(std::string_view s) {
        FlushSurrogate();
        out_.append(s);
    }

    void Put(char c) {
        FlushSurrogate();
        out_.push_back(c);
    }

    void PlainText() {
        const unsigned char first = static_cast<unsigned char>(in_[pos_]);
        if (TakeFallback() || Skipping() || IsSpecial(first)) {
            ++pos_; // a fallback character, hidden text or a stray control byte
            return;
        }
        size_t end = pos_ + 1;
        while (end < in_.size() && !IsSpecial(static_cast<unsigned char>(in_[end])))
            ++end;
        Put(in_.substr(pos_, end - pos_));
        pos_ = end;
    }

    void ControlSequence() {
        const size_t n = in_.size();
        if (pos_ >= n)
            return; // a lone backslash at the end
        const char c = in_[pos_];
        if (IsLetter(c)) {
            ControlWord();
            return;
        }
        ++pos_;
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && pos_ < n && HexValue(in_[pos_]) >= 0) {
                value = value * 16 + HexValue(in_[pos_]);
                ++pos_;
                ++digits;
            }
            if (TakeFallback() || Skipping() || digits < 2)
                return;
            Put(static_cast<char>(value));
            return;
        }
        if (TakeFallback())
            return;
        if (c == '*') {
            SkipGroup();
            return;
        }
        if (Skipping())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Put(c);
            break;
        case '~': // non-breaking space
            Put(' ');
            break;
        case '_': // non-breaking hyphen
            Put('-');
            break;
        case '\r':
        case '\n': // an escaped line end is a paragraph mark
            Put("\r\n");
            break;
        default: // \- (optional hyphen), \| , \: and unknown symbols give no text
            break;
        }
    }

    void ControlWord() {
        const size_t n = in_.size();
        const size_t start = pos_;
        while (pos_ < n && IsLetter(in_[pos_]))
            ++pos_;
        const std::string_view name = in_.substr(start, pos_ - start);

        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (pos_ + 1 < n && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < n && IsDigit(in_[pos_])) {
            hasParam = true;
            if (param < 10'000'000'000LL)
                param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative)
            param = -param;
        if (pos_ < n && in_[pos_] == ' ')
            ++pos_; // the delimiter blank belongs to the control word

        const Keyword* keyword = FindKeyword(name);
        if (keyword != nullptr && keyword->action == Action::Binary) {
            // Binary data is skipped even inside a fallback; the whole \bin counts as one.
            if (hasParam && param > 0)
                pos_ += static_cast<size_t>(std::min<long long>(param, n - pos_));
            TakeFallback();
            return;
        }
        if (keyword != nullptr && keyword->action == Action::Unicode && hasParam &&
            highSurrogate_ != 0 && IsLowSurrogate(param < 0 ? param + 65536 : param))
            fallback_ = 0; // the low half of a pair written without fallback in between
        if (TakeFallback() || keyword == nullptr)
            return;

        switch (keyword->action) {
        case Action::Destination:
            SkipGroup();
            break;
        case Action::UnicodeSkip:
            if (deepGroups_ == 0)
                groups_.back().uc =
                    hasParam ? static_cast<int>(std::clamp(param, 0LL, 65535LL)) : 1;
            break;
        case Action::Unicode:
            if (!hasParam)
                break;
            fallback_ = static_cast<size_t>(groups_.back().uc);
            if (!Skipping())
                PutCodePoint(param < 0 ? param + 65536 : param);
            break;
        default:
            if (Skipping())
                break;
            switch (keyword->action) {
            case Action::LineEnd:
                Put("\r\n");
                break;
            case Action::Tab:
                Put('\t');
                break;
            case Action::Blank:
                Put(' ');
                break;
            case Action::Symbol:
                Put(SymbolTexts()[keyword->symbol]);
                break;
            default:
                break;
            }
            break;
        }
    }

    // A UTF-16 high surrogate waits for its low half; anything else in between makes it "?".
    void FlushSurrogate() {
        if (highSurrogate_ != 0) {
            highSurrogate_ = 0;
            out_.push_back('?');
        }
    }

    void PutCodePoint(long long value) {
        if (value >= 0xD800 && value <= 0xDBFF) {
            FlushSurrogate();
            highSurrogate_ = static_cast<char32_t>(value);
            return;
        }
        if (IsLowSurrogate(value)) {
            if (highSurrogate_ == 0) {
                out_.push_back('?');
                return;
            }
            value = 0x10000 + ((static_cast<long long>(highSurrogate_) - 0xD800) << 10) +
                    (value - 0xDC00);
            highSurrogate_ = 0;
        }
        FlushSurrogate();
        if (value == 0)
            return;
        if (value < 0 || value > 0x10FFFF) {
            out_.push_back('?');
            return;
        }
        const auto cp = static_cast<char32_t>(value);
        if (cp < 0x80) {
            out_.push_back(static_cast<char>(cp));
            return;
        }
        if (cp > 0xFFFF) {
            const std::string gbk = CodePointToGbk(cp);
            out_.append(gbk.empty() ? std::string_view("?") : std::string_view(gbk));
            return;
        }
        PutBmp(cp);
    }

    // Characters of the Basic Multilingual Plane are looked up once per document: a file that
    // spells all its Chinese text as \uN would otherwise call the converter for every one.
    void PutBmp(char32_t cp) {
        if (!bmp_)
            bmp_ = std::make_unique<std::uint16_t[]>(0x10000); // zero: not looked up yet
        std::uint16_t& entry = bmp_[cp];
        if (entry == 0) {
            const std::string gbk = CodePointToGbk(cp);
            if (gbk.size() == 2)
                entry = static_cast<std::uint16_t>(static_cast<unsigned char>(gbk[0]) << 8 |
                                                   static_cast<unsigned char>(gbk[1]));
            else if (gbk.size() == 1 && static_cast<unsigned char>(gbk[0]) > 1)
                entry = static_cast<unsigned char>(gbk[0]);
            else
                entry = 1; // GBK has no such character
        }
        if (entry == 1)
            out_.push_back('?');
        else if (entry < 0x100)
            out_.push_back(static_cast<char>(entry));
        else {
            out_.push_back(static_cast<char>(entry >> 8));
            out_.push_back(static_cast<char>(entry & 0xFF));
        }
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::string out_;
    std::vector<Group> groups_; // back() is the current group
    size_t deepGroups_ = 0;     // open groups beyond kMaxGroupDepth
    size_t fallback_ = 0;       // fallback characters of the last \uN still to drop
    char32_t highSurrogate_ = 0;
    std::unique_ptr<std::uint16_t[]> bmp_; // BMP code point -> GBK, filled on demand
};

} // namespace

std::string RtfToText(std::string_view rtf) {
    if (!rtf.starts_with("{\\rtf"))
        return std::string(rtf); // not RTF: shown as plain text
    return RtfReader(rtf).Run();
}

} // namespace pageloom
