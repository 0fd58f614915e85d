// The GBK <-> UTF-8 edge on any bytes: decoding gives valid UTF-8, what decodes cleanly encodes
// back to the same bytes, encoding always gives GBK that decodes cleanly, and a single code
// point encodes to its own character or to nothing.
#include "FuzzSupport.h"
#include "core/text/Gbk.h"

#include <algorithm>
#include <string>

using namespace pageloom;

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80                ? 1
                              : c >= 0xC2 && c < 0xE0 ? 2
                              : c >= 0xE0 && c < 0xF0 ? 3
                              : c >= 0xF0 && c < 0xF5 ? 4
                                                      : 0;
        if (n == 0 || i + n > s.size())
            return false;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (t & 0x3F);
        }
        const char32_t least = n == 1 ? 0 : n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

std::string EncodeUtf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | cp >> 6);
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | cp >> 12);
        s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | cp >> 18);
        s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// True when `back` is `text` with some characters turned into '?'.
bool SameOrQuestionMarks(std::string_view text, std::string_view back) {
    const std::u32string a = fuzz::Utf8CodePoints(text), b = fuzz::Utf8CodePoints(back);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && b[i] != U'?')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);

    // The input as GBK (or GB18030).
    const std::string utf8 = GbkToUtf8(input);
    FUZZ_CHECK(IsValidUtf8(utf8), "GBK decodes to valid UTF-8");
    const std::string gbk = Utf8ToGbk(utf8);
    // € has two forms, 0x80 alone and GB18030's A2 E3; GBK writes the first.
    if (utf8.find(kReplacement) == std::string::npos && utf8.find("€") == std::string::npos &&
        std::count(gbk.begin(), gbk.end(), '?') == std::count(input.begin(), input.end(), '?'))
        FUZZ_CHECK(gbk == input, "valid GBK comes back byte for byte");
    FUZZ_CHECK(SameOrQuestionMarks(utf8, GbkToUtf8(gbk)),
               "a decoded text survives the way back, what GBK lacks as '?'");

    // The input as UTF-8, however damaged.
    const std::string encoded = Utf8ToGbk(input);
    FUZZ_CHECK(GbkToUtf8(encoded).find(kReplacement) == std::string::npos,
               "encoding gives GBK that decodes cleanly");
    if (IsValidUtf8(input) && input.find_first_of('?') == std::string_view::npos &&
        encoded.find('?') == std::string::npos)
        FUZZ_CHECK(GbkToUtf8(encoded) == input, "UTF-8 that GBK holds comes back");

    // The first three bytes as a code point, past the end of Unicode too.
    if (size >= 3) {
        const char32_t cp = (char32_t{data[0]} << 16 | char32_t{data[1]} << 8 | data[2]) % 0x110800;
        const std::string one = CodePointToGbk(cp);
        const bool encodable = cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!encodable)
            FUZZ_CHECK(one.empty(), "no GBK for what is no character");
        else if (!one.empty())
            FUZZ_CHECK(one.size() <= 2 && GbkToUtf8(one) == EncodeUtf8(cp),
                       "a code point becomes one GBK character of its own");
        if (cp < 0x80)
            FUZZ_CHECK(one == std::string(1, static_cast<char>(cp)), "ASCII is itself");
    }
    return 0;
}
