/*
 * Holds the fixed table of RTF control words the reader acts on and the GBK text of its
 * typographic symbols. The table is checked at compile time for order and repeats. It is then
 * hashed, also at compile time, into an open-addressing slot array that FindKeyword probes
 * linearly. SymbolTexts converts its characters once, on the first call, and keeps them for the
 * life of the program.
 */
#include "reader/engine/document/RtfKeywords.h"

#include "core/text/Gbk.h"

#include <algorithm>

namespace pageloom::rtf {
namespace {

// Most entries are destinations, and D names that action.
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

// Strict less-than between neighbours proves both order and uniqueness: two equal entries such as
// a repeated "par" make this false and stop compilation.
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
// With at most half the slots full, every probe sequence meets an empty slot, so the loops that
// probe always end.
static_assert(kHashSlots >= 2 * std::size(kKeywords));

// 32-bit FNV-1a with offset basis 2166136261 and prime 16777619; size_t arithmetic wraps, and only
// the low nine bits, masked with 511, pick the slot.
constexpr size_t HashName(std::string_view name) {
    size_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Each slot holds an index into kKeywords, or -1 when it is empty; int16_t is enough because the
// table has far fewer than 32,768 entries.
constexpr std::array<std::int16_t, kHashSlots> kKeywordSlots = [] {
    std::array<std::int16_t, kHashSlots> slots{};
    for (auto& s : slots)
        s = -1;
    for (size_t i = 0; i < std::size(kKeywords); ++i) {
        // A keyword whose slot is taken moves on to the next free one, wrapping from 511 back to
        // 0; FindKeyword follows the same path.
        size_t at = HashName(kKeywords[i].name) & (kHashSlots - 1);
        while (slots[at] >= 0)
            at = (at + 1) & (kHashSlots - 1);
        slots[at] = static_cast<std::int16_t>(i);
    }
    return slots;
}();

// The longest listed name, "colorschememapping" at 18 letters; FindKeyword returns null for any
// longer control word without hashing it.
constexpr size_t kLongestKeyword = [] {
    size_t longest = 0;
    for (const Keyword& k : kKeywords)
        longest = std::max(longest, k.name.size());
    return longest;
}();

} // namespace

const Keyword* FindKeyword(std::string_view name) {
    if (name.size() > kLongestKeyword)
        return nullptr;
    // Probes from the hash slot onward until the name matches or an empty slot proves it is
    // absent; for example "b" is not listed, so its probe run ends at the first -1.
    for (size_t at = HashName(name) & (kHashSlots - 1);; at = (at + 1) & (kHashSlots - 1)) {
        const int index = kKeywordSlots[at];
        if (index < 0)
            return nullptr;
        // The whole name is compared, so a colliding word, or a prefix such as "pa", never matches
        // "par".
        if (kKeywords[index].name == name)
            return &kKeywords[index];
    }
}

// Initialized once on the first call as a function-local static and shared by reference
// afterwards, so CodePointToGbk runs only then.
const std::array<std::string, kSymbolCount>& SymbolTexts() {
    static const std::array<std::string, kSymbolCount> texts = [] {
        auto gbk = [](char32_t cp, std::string_view fallback) {
            std::string s = CodePointToGbk(cp);
            // An empty result means GBK has no such character, and the ASCII look-alike is used
            // instead.
            return s.empty() ? std::string(fallback) : s;
        };
        std::array<std::string, kSymbolCount> t;
        // Indexed by the Symbol enumerators that Keyword::symbol carries, so
        // SymbolTexts()[keyword->symbol] finds each character's text.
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

} // namespace pageloom::rtf
