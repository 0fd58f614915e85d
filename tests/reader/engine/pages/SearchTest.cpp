/*
 * Tests the search over chunked, paginated text. FirstSearchLine turns the spread and the
 * underline guide into the first line to search, FindFrom searches the store from that line and
 * returns the page and line of the first hit, and FoldSearchText lowers single-byte letters for
 * case-blind search. A table checks chosen cases, and a random test compares FindFrom with a
 * brute-force scan over character starts.
 */
#include "reader/engine/pages/Search.h"

#include "PagesFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace pageloom {
namespace {

const std::string Zhong = "\xD6\xD0"; // 中
const std::string Wen = "\xCE\xC4";   // 文
const std::string Xing = "\xD0\xCE";  // 形: the second byte of 中 and the first of 文
const std::string LaoA = "\xB0\x41";  // 癆: its second byte is "A"
const std::string YinA = "\xB0\x61";  // 癮: its second byte is "a"

// Pages of 10 lines of 10 single-byte characters.
class SearchTest : public PagesFixture {};

// Forty lines "L1" ... "L40" with words on some of them; lines 31-40 are in a second chunk,
// and "seam" runs over the seam from line 30 into line 31.
std::vector<std::string> Document() {
    // Index 0 is unused, so lines[i] is line i.
    std::vector<std::string> lines(41);
    for (int i = 1; i <= 40; ++i)
        lines[i] = "L" + std::to_string(i);
    lines[3] = "abc ABC";
    lines[5] = Zhong + Wen;
    lines[7] = LaoA;
    lines[15] = "xABCx";
    lines[22] = "x" + Xing;
    lines[30] = "sea";
    lines[31] = "m";
    std::string first, second;
    for (int i = 1; i <= 40; ++i)
        (i <= 30 ? first : second) += lines[i] + (i == 30 ? "" : "\r\n");
    return {first, second};
}

TEST_F(SearchTest, HitsFollowThePositionCaseAndCharacters) {
    Load(Document());
    const struct {
        const char* what;
        std::string text;
        bool caseSensitive;
        int leftPage;
        bool guideShown;
        UnderlineGuide guide;
        std::optional<SearchHit> hit;
    } cases[] = {
        {"guide off: the first hit on the spread", "ABC", false, 1, false, {}, SearchHit{1, 3}},
        {"case counts", "ABC", true, 1, false, {}, SearchHit{1, 3}},
        {"case counts: no lower-case hit after line 3",
         "abc",
         true,
         1,
         true,
         {false, 3},
         std::nullopt},
        {"the second hit on a line is passed over",
         "abc",
         false,
         1,
         true,
         {false, 3},
         SearchHit{2, 5}},
        {"guide on the left page: a hit on the right page",
         "abc",
         false,
         1,
         true,
         {false, 9},
         SearchHit{2, 5}},
        {"guide on the right page: a hit on the left page is skipped",
         "ABC",
         false,
         1,
         true,
         {true, 1},
         SearchHit{2, 5}},
        {"a hit before the spread is never found", "ABC", false, 3, false, {}, std::nullopt},
        {"double-byte characters", Zhong + Wen, true, 1, false, {}, SearchHit{1, 5}},
        {"no hit across two characters", Xing, true, 1, false, {}, SearchHit{3, 2}},
        {"the second byte of a character is not folded", YinA, false, 1, false, {}, std::nullopt},
        {"a character matches itself", LaoA, false, 1, false, {}, SearchHit{1, 7}},
        {"a hit over the chunk seam counts on its first line",
         "seam",
         true,
         1,
         false,
         {},
         SearchHit{3, 10}},
        {"from the last line on", "L40", true, 3, true, {true, 9}, SearchHit{4, 10}},
        {"nothing after the last line", "L40", true, 3, true, {true, 10}, std::nullopt},
    };
    for (const auto& c : cases) {
        const int from = FirstSearchLine(c.leftPage, pages.PageLines(), c.guideShown, c.guide);
        EXPECT_EQ(FindFrom(store, pages, c.text, c.caseSensitive, from), c.hit) << c.what;
    }
}

TEST_F(SearchTest, OnlySingleByteLettersAreFolded) {
    // The trail byte of LaoA is an ASCII letter but is left as it is, so it is never folded into
    // YinA.
    EXPECT_EQ(FoldSearchText("ABC" + LaoA + "Z", false), "abc" + LaoA + "z");
    EXPECT_EQ(FoldSearchText("ABC", true), "ABC");
}

// The search against a slow reference: every character start of the whole text, from the
// first line on, compared character by character.
TEST_F(SearchTest, AgreesWithAScanOfEveryCharacter) {
    // 😀 and 𠀀 are four bytes each, their second and fourth bytes the digits 9, 6, 2 and 6.
    const std::vector<std::string> alphabet{"a",
                                            "A",
                                            "b",
                                            "B",
                                            " ",
                                            Zhong,
                                            Wen,
                                            Xing,
                                            LaoA,
                                            YinA,
                                            "\x94\x39\xFC\x36",
                                            "\x95\x32\x82\x36",
                                            "9",
                                            "6",
                                            "\r\n"};
    // A fixed seed makes each of the 2000 rounds reproducible by its number.
    std::mt19937 random(7);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::string> characters;
        std::string whole;
        for (int i = 0, n = 1 + pick(120); i < n; ++i) {
            characters.push_back(alphabet[pick(static_cast<int>(alphabet.size()))]);
            whole += characters.back();
        }
        // Chunks cut between characters.
        std::vector<std::string> chunks(1);
        std::vector<std::size_t> starts; // character starts of the whole text
        for (const std::string& c : characters) {
            // A new chunk starts only after a non-empty one, at a character boundary, so no chunk
            // is empty and none splits a character.
            if (!chunks.back().empty() && pick(12) == 0)
                chunks.emplace_back();
            // The start is stored as chunk number * 1000 + offset. At most 120 characters of up to
            // 4 bytes make 480 bytes, so the offset always stays below 1000.
            starts.push_back(chunks.size() * 1000 + chunks.back().size());
            chunks.back() += c;
        }
        Load(chunks);
        // A text with no lines leaves no start line to pick.
        if (pages.TotalLines() == 0)
            continue;
        std::string needle;
        for (int i = 0, n = 1 + pick(3); i < n; ++i)
            needle += alphabet[pick(static_cast<int>(alphabet.size()) - 1)]; // no line end
        const bool caseSensitive = pick(2) == 0;
        const int from = 1 + pick(pages.TotalLines());

        std::optional<SearchHit> expected;
        const std::string folded = FoldSearchText(needle, caseSensitive);
        // The scan tries only character starts and folds whole characters. A needle such as Xing
        // inside 中文 is therefore never matched in the middle of a character, and the first hit at
        // or after `from` is kept.
        for (std::size_t c = 0, at = 0; c < characters.size() && !expected;
             at += characters[c++].size()) {
            std::string rest;
            for (std::size_t k = c; k < characters.size() && rest.size() < folded.size(); ++k)
                rest += FoldSearchText(characters[k], caseSensitive);
            if (rest.substr(0, folded.size()) != folded)
                continue;
            const int memo = static_cast<int>(starts[c] / 1000);
            const int line = pages.LineOf(memo, starts[c] % 1000);
            if (line >= from)
                expected = SearchHit{(line - 1) / 10 + 1, (line - 1) % 10 + 1};
        }
        ASSERT_EQ(FindFrom(store, pages, needle, caseSensitive, from), expected)
            << "round " << round;
    }
}

} // namespace
} // namespace pageloom
