// OpenCC's algorithm on code points, against libopencc itself.
#include "reader/engine/phrases/PhraseChain.h"

#include "PhraseReference.h"
#include "reader/engine/phrases/CodeUnits.h"
#include "reader/engine/phrases/PhraseConversion.h"
#include "reader/engine/phrases/PhraseEngine.h"

#include <gtest/gtest.h>

#include <set>

namespace pageloom {
namespace {

// Gets the chain through the converter that PhraseConverterFor hands out for the direction. If
// loading fails, the error text is printed with the failed expectation.
const PhraseChain& ChainOf(PhraseDirection direction) {
    std::string error;
    const PhraseConverter* converter = PhraseConverterFor(direction, error);
    EXPECT_TRUE(converter) << error;
    return *converter->engine().chain;
}

// Each call gets a fresh Scratch and an empty output, so nothing carries over from an earlier
// conversion and the result holds only this text.
std::u32string Convert(PhraseDirection direction, std::u32string_view text) {
    PhraseChain::Scratch scratch;
    std::u32string out;
    ChainOf(direction).Convert(text, out, scratch);
    return out;
}

struct Words {
    PhraseDirection direction;
    std::u32string_view text;
    std::u32string_view expected;
};

// Fixed rows are checked against both the chain and the libopencc reference, so a wrong
// expectation shows up twice. For example, 头发 becomes 頭髮 but 发展 becomes 發展: the same 发 turns into
// different characters depending on the phrase it is in.
TEST(PhraseChain, ConvertsTheWordsByPhrase) {
    const Words rows[] = {
        {PhraseDirection::GbToBig5, U"头发发展，干什么，后来皇后，一只猫，里面的面条，理发店里头发",
         U"頭髮發展，幹什麼，後來皇后，一隻貓，裡面的麵條，理髮店裡頭髮"},
        {PhraseDirection::Big5ToGb, U"後來於是", U"后来于是"},
        // Characters that start no key gather into one segment between the phrases.
        {PhraseDirection::GbToBig5, U"abc头发xyz\n", U"abc頭髮xyz\n"},
        {PhraseDirection::GbToBig5, U"", U""},
    };
    // Each row is printed as UTF-8 on failure, since a u32string would not print readably.
    for (const Words& row : rows) {
        EXPECT_EQ(Convert(row.direction, row.text), row.expected) << Utf8Of(row.text);
        EXPECT_EQ(PhraseReference(row.direction).Convert(row.text), row.expected)
            << Utf8Of(row.text);
    }
}

class PhraseChainDirection : public testing::TestWithParam<PhraseDirection> {};

// The seed differs by direction, so the two instances walk different random sequences. The same
// seed is used on every run, so a failure repeats.
TEST_P(PhraseChainDirection, EqualsLibopenccOnRandomTexts) {
    const PhraseDirection direction = GetParam();
    PhraseReference reference(direction);
    PhraseTextMaker maker(direction, 20260101 + static_cast<int>(direction), nullptr);
    for (int i = 0; i < 4000; ++i) {
        // Texts run from 1 to 40 characters, and ASSERT stops at the first mismatch so only one
        // text is reported.
        const std::u32string text = maker.Next(1 + static_cast<int>(maker.Pick(40)));
        ASSERT_EQ(Convert(direction, text), reference.Convert(text)) << Utf8Of(text);
    }
}

// A seam is exactly a code point in no key of the direction's dictionaries; raw bytes are all
// seams.
TEST_P(PhraseChainDirection, SeamsAreTheCharactersOfNoKey) {
    // This is the full check: every code point is compared against the set of characters found in
    // the direction's keys.
    const PhraseDirection direction = GetParam();
    const std::set<char32_t> inKeys = KeyCharactersOf(direction);
    const PhraseChain& chain = ChainOf(direction);
    // The loop stops after 0x10FFFF without wrapping, because char32_t holds values above it.
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        ASSERT_EQ(chain.IsSeam(c), !inKeys.contains(c)) << std::hex << static_cast<uint32_t>(c);
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_TRUE(chain.IsSeam(RawByte(static_cast<unsigned char>(byte))));
    EXPECT_TRUE(chain.IsSeam(U'\n'));
    // One character that does occur in a key of this direction, to show that IsSeam is not true
    // everywhere.
    EXPECT_FALSE(chain.IsSeam(direction == PhraseDirection::GbToBig5 ? U'发' : U'後'));
}

INSTANTIATE_TEST_SUITE_P(Directions, PhraseChainDirection,
                         testing::Values(PhraseDirection::GbToBig5, PhraseDirection::Big5ToGb));

} // namespace
} // namespace pageloom
