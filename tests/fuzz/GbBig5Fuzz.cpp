// GB <-> BIG5 conversion and detection on any bytes, and on clean GB text built from them; clean
// text cut into pieces between characters (as the chunk store cuts a document) converts piece
// by piece as the whole does, in both directions.
#include "FuzzSupport.h"
#include "core/text/GbBig5.h"
#include "core/text/TextEncoding.h"

#include <algorithm>
#include <string>

using namespace pageloom;

namespace {

bool InRange(unsigned char c, unsigned lo, unsigned hi) {
    return c >= lo && c <= hi;
}

// Conversion is a substitution of pairs: the length stays, in-place and copying agree, and a
// byte that can be part of no convertible pair stays where it is.
void CheckConversions(std::string_view text) {
    const std::string big5 = GBToBIG5(text);
    const std::string gb = BIG5ToGB(text);
    FUZZ_CHECK(big5.size() == text.size() && gb.size() == text.size(), "the length stays");
    std::string inPlace(text);
    GBToBIG5InPlace(inPlace);
    FUZZ_CHECK(inPlace == big5, "GBToBIG5InPlace is GBToBIG5");
    inPlace = text;
    BIG5ToGBInPlace(inPlace);
    FUZZ_CHECK(inPlace == gb, "BIG5ToGBInPlace is BIG5ToGB");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0xA1)
            FUZZ_CHECK(big5[i] == text[i], "GB pairs are made of bytes from 0xA1");
        if (c < 0x40 || InRange(c, 0x7F, 0xA0))
            FUZZ_CHECK(gb[i] == text[i], "BIG5 pairs are made of leads from 0xA1 and trails "
                                         "0x40..0x7E, 0xA1..0xFE");
    }

    const bool isBig5 = IsBIG5Text(text);
    FUZZ_CHECK(AutoToGB(text) == (isBig5 ? gb : std::string(text)), "AutoToGB follows detection");
    FUZZ_CHECK(AutoToBIG5(text) == (isBig5 ? std::string(text) : big5),
               "AutoToBIG5 follows detection");
    inPlace = text;
    AutoToGBInPlace(inPlace);
    FUZZ_CHECK(inPlace == AutoToGB(text), "AutoToGBInPlace is AutoToGB");
    inPlace = text;
    AutoToBIG5InPlace(inPlace);
    FUZZ_CHECK(inPlace == AutoToBIG5(text), "AutoToBIG5InPlace is AutoToBIG5");
}

// Clean GB text from the input: a byte below 0x80 is itself, a higher byte and its successor
// become a GB2312 character.
std::string CleanGb(std::string_view input) {
    std::string text;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        if (c < 0x80) {
            text += input[i];
        } else if (i + 1 < input.size()) {
            text += static_cast<char>(0xA1 + c % (0xF7 - 0xA1 + 1));
            text += static_cast<char>(0xA1 + static_cast<unsigned char>(input[++i]) % 94);
        }
    }
    return text;
}

// Every character of `text` (ASCII or a pair starting at a byte from 0x80) came through as a
// character of the target set: the same ASCII byte, or a pair `isPair` accepts, or two spaces.
template <typename IsPair>
bool CharacterForCharacter(std::string_view clean, std::string_view converted, IsPair isPair) {
    for (std::size_t i = 0; i < clean.size(); ++i) {
        if (static_cast<unsigned char>(clean[i]) < 0x80) {
            if (converted[i] != clean[i])
                return false;
            continue;
        }
        const auto lead = static_cast<unsigned char>(converted[i]);
        const auto trail = static_cast<unsigned char>(converted[i + 1]);
        if (!(converted.substr(i, 2) == "  " || (lead >= 0xA1 && isPair(lead, trail))))
            return false;
        ++i;
    }
    return true;
}

// `convert` on the pieces of `text` cut between characters every `step` bytes or a little
// after, one after the other.
std::string ConvertedInPieces(std::string_view text, std::size_t step,
                              std::string (*convert)(std::string_view)) {
    std::string out;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t to = CutBetweenCharacters(text, from, std::min(text.size(), from + step));
        out += convert(text.substr(from, to - from));
        from = to;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    CheckConversions(input);

    const std::string clean = CleanGb(input);
    CheckConversions(clean);
    FUZZ_CHECK(!IsBIG5Text(clean), "text of GB characters is GB");
    const std::string big5 = GBToBIG5(clean);
    FUZZ_CHECK(CharacterForCharacter(clean, big5, IsBIG5Char), "GB characters become BIG5");
    FUZZ_CHECK(CharacterForCharacter(clean, BIG5ToGB(big5), IsGBChar),
               "and BIG5 characters GB characters, in step");
    const std::size_t step = input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]) % 16;
    FUZZ_CHECK(ConvertedInPieces(clean, step, GBToBIG5) == big5,
               "GB text cut between characters converts as a whole");
    FUZZ_CHECK(ConvertedInPieces(big5, step, BIG5ToGB) == BIG5ToGB(big5),
               "BIG5 text cut between characters converts as a whole");
    return 0;
}
