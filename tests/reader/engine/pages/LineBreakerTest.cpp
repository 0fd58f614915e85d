/*
 * Tests WrapLines, the GB18030 line breaker, by cutting texts at the line starts it returns and
 * comparing the pieces with expected lines. Two parameterised tables cover plain breaking and the
 * Chinese typesetting rules; loops check every listed opening and closing mark; a long random text
 * is checked against rules that must hold on every line. Widths come from ScriptedHost through
 * CharWidths, so a width of 48 holds three double-byte characters or six ASCII letters. Binds
 * states the no-break rules a second time, separately from the breaker, so the random test can
 * check that each break between bound characters had no other place.
 */
#include "reader/engine/pages/LineBreaker.h"

#include "ScriptedHost.h"
#include "core/text/Gbk.h"
#include "core/text/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace pageloom {
namespace {

// Splits `text` at the offsets WrapLines returns.
std::vector<std::string> Wrapped(const std::string& text, int width) {
    ScriptedHost host; // 8 px a byte, 16 px a double-byte character
    CharWidths widths(host);
    // WrapLines gives the byte offset where each line starts. An empty text gives no offsets, so
    // it has no lines.
    std::vector<uint32_t> starts = WrapLines(text, width, widths);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The last line runs to the end of the text and each other line ends where the next
        // begins. Joined, the pieces give back the whole text, with trailing blanks and CR LF
        // included, which the long tests check.
        std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        lines.push_back(text.substr(starts[i], end - starts[i]));
    }
    return lines;
}

using Lines = std::vector<std::string>;
const std::string Guo = "\xB9\xFA";           // 国
const std::string Period = "\xA1\xA3";        // 。
// Used by cases that check a four-byte character is never split inside and that its bytes are
// never read as Latin text.
const std::string Emoji = "\x94\x39\xFC\x36"; // 😀, a four-byte GB18030 character

// GB18030 from UTF-8, so the marks below are written as they read.
std::string G(const char* utf8) {
    // Lets the mark lists below be written as readable UTF-8 literals in the source while the
    // tests handle GB18030 bytes.
    return ToGb18030(utf8, {TextEncoding::Utf8, false});
}

// The characters of a GB18030 text.
std::vector<std::string> Characters(const std::string& text) {
    // CharLength gives the byte length of the character at i, so the loop steps over whole
    // characters. This splits the mark strings into one entry per mark and splits lines into
    // characters for the checks.
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i))
        characters.push_back(text.substr(i, CharLength(text, i)));
    return characters;
}

// Closing punctuation, which never begins a line, and opening punctuation, which never ends one.
const std::vector<std::string> ClosingMarks =
    Characters(G("，。、；：？！”’）》」』】〕〗］｝〉〙〛．﹐﹑﹒﹔﹕﹖﹗﹚﹜﹞·々～％‰℃℉°′″"
                 "︶︸︺︼︾﹀﹂﹄︐︑︒︓︔︕︖︘﹈…"));
// Both lists drive the per-mark loops and Binds, so a mark added here is checked both alone and in
// the random text.
const std::vector<std::string> OpeningMarks =
    Characters(G("“‘（［｛〔〈《「『【〖〘〚﹙﹛﹝︵︷︹︻︽︿﹁﹃︗﹇"));
// An ASCII mark binds only next to a multibyte character. After a Latin word it counts as part of
// the word, as in "def,".
const std::string AsciiClosing = ",.;:!?)]}", AsciiOpening = "([{";
// These bind only to an identical neighbour. A doubled ——, ―― or …… stays together, but — next to
// ― may be split.
const std::string Dash = G("—"), Bar = G("―"), Ellipsis = G("…");

// `what` labels a failure, `width` is in pixels under the scripted widths, and `lines` are the
// pieces expected from Wrapped.
struct WrapCase {
    const char* what;
    std::string text;
    int width;
    Lines lines;
};

// Each WrapCase runs as its own test instance, so one failing case does not hide the rest of the
// suite.
class LineBreakerTest : public testing::TestWithParam<WrapCase> {};

TEST_P(LineBreakerTest, BreaksLikeAnEditControl) {
    EXPECT_EQ(Wrapped(GetParam().text, GetParam().width), GetParam().lines) << GetParam().what;
}

// Worked example: "ab cd ef" at 48 px would need 56 px to reach "e", so the line breaks after the
// blank. The blank stays at the end of "ab cd ". In the digit case, twenty digits fill 160 px
// exactly, and because the comma may not begin a line, the final "0" moves down with it.
INSTANTIATE_TEST_SUITE_P(
    LineBreaker, LineBreakerTest,
    testing::Values(
        WrapCase{"empty text has no lines", "", 80, {}},
        WrapCase{"every CR LF ends a line", "ab\r\n\r\ncd", 80, {"ab\r\n", "\r\n", "cd"}},
        WrapCase{"a final CR LF adds no line", "ab\r\n", 80, {"ab\r\n"}},
        WrapCase{"a lone CR or LF is no break", "a\rb\nc", 80, {"a\rb\nc"}},
        WrapCase{"exact fit stays on one line", "abcde", 40, {"abcde"}},
        WrapCase{"double-byte characters break anywhere",
                 Guo + Guo + Guo + Guo,
                 40,
                 {Guo + Guo, Guo + Guo}},
        WrapCase{"Latin words break at the blank", "ab cd ef", 48, {"ab cd ", "ef"}},
        WrapCase{"blanks hang past the edge", "abcd   ef", 32, {"abcd   ", "ef"}},
        WrapCase{
            "a word longer than the line breaks inside", "abcdefghij", 32, {"abcd", "efgh", "ij"}},
        WrapCase{"a word after Chinese moves to the next line", Guo + "abc", 32, {Guo, "abc"}},
        WrapCase{"Chinese after a word breaks before the character",
                 "ab" + Guo + Guo,
                 32,
                 {"ab" + Guo, Guo}},
        WrapCase{"a lone lead byte counts as one narrow character", "\xB9 a", 16, {"\xB9 ", "a"}},
        WrapCase{"closing punctuation takes the character before it along",
                 Guo + Guo + Guo + Period,
                 48,
                 {Guo + Guo, Guo + Period}},
        WrapCase{"two closing marks take the character before them along",
                 Guo + Guo + Guo + "\xA1\xB1\xA3\xAC",
                 64,
                 {Guo + Guo, Guo + "\xA1\xB1\xA3\xAC"}},
        WrapCase{
            "punctuation stays alone when nothing can go along", Guo + Period, 16, {Guo, Period}},
        // 丂 has an ASCII trail byte, so a break after its lead would fit the line.
        WrapCase{"two marks after the text's first character never split that character",
                 "\x81\x40" + Period + "\xA1\xB1",
                 40,
                 {"\x81\x40" + Period, "\xA1\xB1"}},
        WrapCase{"a comma after a number fills the line takes the last digit along",
                 "12345678901234567890\xA3\xAC" + Guo,
                 160,
                 {"1234567890123456789", "0\xA3\xAC" + Guo}},
        WrapCase{"a Latin word before the mark goes along whole",
                 Guo + "ab\xA3\xAC",
                 40,
                 {Guo, "ab\xA3\xAC"}},
        WrapCase{"a pair of marks after a Latin letter takes it along",
                 Guo + Guo + "a\xA1\xB1\xA3\xAC",
                 64,
                 {Guo + Guo, "a\xA1\xB1\xA3\xAC"}},
        WrapCase{"〕 is closing punctuation",
                 Guo + Guo + Guo + "\xA1\xB3",
                 48,
                 {Guo + Guo, Guo + "\xA1\xB3"}},
        WrapCase{"〗 is closing punctuation",
                 Guo + Guo + Guo + "\xA1\xBD",
                 48,
                 {Guo + Guo, Guo + "\xA1\xBD"}},
        WrapCase{"］ is closing punctuation",
                 Guo + Guo + Guo + "\xA3\xDD",
                 48,
                 {Guo + Guo, Guo + "\xA3\xDD"}},
        WrapCase{"a character wider than the page still takes a line", Guo + Guo, 8, {Guo, Guo}},
        WrapCase{"four-byte characters break anywhere but inside",
                 Emoji + Emoji + Guo + Emoji,
                 40,
                 {Emoji + Emoji, Guo + Emoji}},
        WrapCase{"the digits of a four-byte character start no Latin word",
                 Emoji + "abc",
                 32,
                 {Emoji, "abc"}},
        WrapCase{"a mark after a four-byte character takes it along",
                 Guo + Guo + Emoji + Period,
                 48,
                 {Guo + Guo, Emoji + Period}}));

// Worked example: in 国国——国 at 48 px, 国国 plus one — would fit, but a dash pair is not split, so
// both dashes start the next line. At 24 px the 32 px pair fits on neither line, so it is split
// after all.
INSTANTIATE_TEST_SUITE_P(
    ChineseTypesetting, LineBreakerTest,
    testing::Values(
        WrapCase{"a dash half of which fits moves whole",
                 Guo + Guo + G("——") + Guo,
                 48,
                 {Guo + Guo, G("——") + Guo}},
        WrapCase{"a dash goes along with an opening mark before it",
                 Guo + Guo + G("“——"),
                 64,
                 {Guo + Guo, G("“——")}},
        WrapCase{"the bar dash of GB texts stays whole", Guo + G("――"), 32, {Guo, G("――")}},
        WrapCase{"an ellipsis half of which fits goes with the character before it",
                 Guo + Guo + G("……"),
                 48,
                 {Guo, Guo + G("……")}},
        WrapCase{"an ellipsis after a Latin word takes the word along",
                 Guo + "ab" + G("……"),
                 48,
                 {Guo, "ab" + G("……")}},
        WrapCase{"a dash that fits whole on neither line is split after all",
                 Guo + G("——"),
                 24,
                 {Guo, Dash, Dash}},
        WrapCase{"a run of dashes moves whole", Guo + G("————"), 64, {Guo, G("————")}},
        WrapCase{"different dashes are no pair", G("—―"), 16, {Dash, Bar}},
        WrapCase{"a closing mark after an opening one goes along with it",
                 Guo + Guo + G("“”"),
                 48,
                 {Guo + Guo, G("“”")}},
        WrapCase{"marks that cannot go along with what is before them stay",
                 "a" + Guo + G("，，，"),
                 56,
                 {"a" + Guo + G("，，"), G("，")}},
        WrapCase{"a line of closing marks breaks where it fills, none hangs",
                 G("，，，，，"),
                 48,
                 {G("，，，"), G("，，")}},
        WrapCase{"a mark after a word longer than the line takes its last letter along",
                 Guo + "abcdefgh" + G("，"),
                 72,
                 {Guo, "abcdefg", "h" + G("，")}},
        WrapCase{"a mark after a blank takes the word before the blank along",
                 Guo + "ab " + G("，"),
                 40,
                 {Guo, "ab " + G("，")}},
        WrapCase{"an ASCII closer after Chinese takes the character before it along",
                 Guo + Guo + Guo + ",",
                 48,
                 {Guo + Guo, Guo + ","}},
        WrapCase{"an ASCII closer after an ideographic closer goes with both",
                 Guo + Guo + Period + ")",
                 48,
                 {Guo, Guo + Period + ")"}},
        WrapCase{
            "an ASCII closer after a Latin word changes nothing", "abc def,", 56, {"abc ", "def,"}},
        WrapCase{"an ASCII closer alone after Chinese begins the line when nothing fits",
                 Guo + ",",
                 16,
                 {Guo, ","}},
        WrapCase{"an ASCII opener before Chinese goes along",
                 Guo + Guo + "(" + Guo,
                 40,
                 {Guo + Guo, "(" + Guo}},
        WrapCase{"an ASCII opener before a Latin word is part of the word",
                 Guo + Guo + "(abc",
                 40,
                 {Guo + Guo, "(abc"}},
        WrapCase{"an opening mark before a Latin word goes along with it",
                 Guo + Guo + G("“") + "abc",
                 48,
                 {Guo + Guo, G("“") + "abc"}},
        WrapCase{"a four-byte opening bracket before a Latin word goes along with it",
                 Guo + Guo + G("〘") + "abc",
                 48,
                 {Guo + Guo, G("〘") + "abc"}},
        WrapCase{"an opening mark before a word longer than the line stays with its start",
                 Guo + Guo + G("“") + "abcdefghij",
                 64,
                 {Guo + Guo, G("“") + "abcdef", "ghij"}},
        WrapCase{"an opening mark alone on a full line ends it when nothing fits",
                 G("“") + Guo,
                 16,
                 {G("“"), Guo}}));

// Each closing mark at the start of the line, and each opening mark at its end: the character
// before the closing mark, and the opening mark itself, go to the new line.
TEST(LineBreaker, NoClosingMarkBeginsALine) {
    // 国国国 fills 48 px and the mark may not begin line two, so the third 国 moves down with it and
    // line one keeps two characters.
    for (const std::string& mark : ClosingMarks) {
        const Lines expected = {Guo + Guo, Guo + mark};
        EXPECT_EQ(Wrapped(Guo + Guo + Guo + mark, 48), expected) << GbkToUtf8(mark);
    }
}

TEST(LineBreaker, NoOpeningMarkEndsALine) {
    // At 48 px the mark would end line one as its third character. It may not end a line, so it
    // moves down with the 国 after it.
    for (const std::string& mark : OpeningMarks) {
        const Lines expected = {Guo + Guo, mark + Guo};
        EXPECT_EQ(Wrapped(Guo + Guo + mark + Guo, 48), expected) << GbkToUtf8(mark);
    }
}

TEST(LineBreaker, AsciiPunctuationHoldsOnToChinese) {
    // The ASCII closer is 8 px, so 国国国 fills the line. The closer then takes the third 国 down with
    // it.
    for (char mark : AsciiClosing) {
        const Lines expected = {Guo + Guo, Guo + mark};
        EXPECT_EQ(Wrapped(Guo + Guo + Guo + mark, 48), expected) << mark;
    }
    // At 40 px, 国国( fits exactly, but the opener may not end the line, so it moves down with the 国
    // after it.
    for (char mark : AsciiOpening) {
        const Lines expected = {Guo + Guo, mark + Guo};
        EXPECT_EQ(Wrapped(Guo + Guo + mark + Guo, 40), expected) << mark;
    }
}

// Whether a line may not end between the characters `a` and `b`: before a closing mark, after an
// opening one, inside —— ―― ……, before an ASCII closer after Chinese or after an ASCII opener
// before Chinese.
bool Binds(const std::string& a, const std::string& b) {
    auto among = [](const std::vector<std::string>& marks, const std::string& c) {
        return std::find(marks.begin(), marks.end(), c) != marks.end();
    };
    // A closing mark as `b` or an opening mark as `a` binds whatever its neighbour is.
    if (among(ClosingMarks, b) || among(OpeningMarks, a))
        return true;
    // A size above 1 means a multibyte character, so an ASCII closer binds only after Chinese and
    // never after a Latin letter.
    if (a.size() > 1 && b.size() == 1 && AsciiClosing.find(b[0]) != std::string::npos)
        return true;
    if (a.size() == 1 && b.size() > 1 && AsciiOpening.find(a[0]) != std::string::npos)
        return true;
    // Only identical dashes or ellipses bind. A single — next to a Chinese character does not.
    return a == b && (a == Dash || a == Bar || a == Ellipsis);
}

// A text of Chinese, every mark, dashes and ellipses whole and halved, Latin words, ASCII
// punctuation, blanks, tabs and CR LF, in random order.
std::string MixedText(std::size_t size) {
    // A fixed seed gives the same text on each run, so a failure at some width can be reproduced.
    std::mt19937 random(20261214);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // Halves and a run of four appear alongside whole pairs, so pairs form both inside a piece and
    // across neighbouring pieces.
    const std::vector<std::string> dashes = {Dash + Dash, Bar + Bar, Ellipsis + Ellipsis,
                                             Dash,        Ellipsis,  Dash + Dash + Dash + Dash};
    const std::vector<std::string> chinese = {Guo, G("的"), G("说"), Emoji};
    std::string text;
    while (text.size() < size) {
        // Percent shares: 40 Chinese, 15 closing marks, 10 opening marks, 7 dashes, 8 Latin words,
        // 5 ASCII closers, 4 ASCII openers, 6 blanks, 3 CR LF and 2 tabs.
        const std::size_t kind = pick(100);
        if (kind < 40) {
            text += chinese[pick(chinese.size())];
        } else if (kind < 55) {
            text += ClosingMarks[pick(ClosingMarks.size())];
        } else if (kind < 65) {
            text += OpeningMarks[pick(OpeningMarks.size())];
        } else if (kind < 72) {
            text += dashes[pick(dashes.size())];
        } else if (kind < 80) {
            // Words of 1 to 12 letters, up to 96 px, are longer than the narrow widths, so breaks
            // inside words are exercised too.
            for (std::size_t n = 1 + pick(12); n > 0; --n)
                text += static_cast<char>('a' + pick(26));
        } else if (kind < 85) {
            text += AsciiClosing[pick(AsciiClosing.size())];
        } else if (kind < 89) {
            text += AsciiOpening[pick(AsciiOpening.size())];
        } else if (kind < 95) {
            text += pick(3) ? " " : "  ";
        } else if (kind < 98) {
            text += "\r\n";
        } else {
            text += "\t";
        }
    }
    return text;
}

TEST(LineBreaker, ChineseRulesHoldOnALongMixedText) {
    const std::string text = MixedText(40000);
    auto widthOf = [](const std::string& c) { return c.size() > 1 ? 16 : 8; };
    // Widths run from 8 to 398 in steps of 6. They start below one double-byte character and end
    // far above it.
    for (int width = 8; width <= 400; width += 6) {
        SCOPED_TRACE(width);
        const Lines lines = Wrapped(text, width);
        std::string joined;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            joined += lines[k];
            std::vector<std::string> line = Characters(lines[k]);
            // Blanks hang at the end of the line before them, so only the first line or a line
            // after CR LF may start with a blank.
            const bool afterCrLf = k == 0 || lines[k - 1].ends_with("\r\n");
            EXPECT_TRUE(afterCrLf || line.front() != " ") << GbkToUtf8(lines[k]);

            int x = 0;
            // Trailing blanks, CR and LF are not measured because they may hang past the edge. A
            // tab is measured as 8 px.
            std::size_t visible = line.size();
            while (visible > 0 && (line[visible - 1] == " " || line[visible - 1] == "\r" ||
                                   line[visible - 1] == "\n"))
                --visible;
            for (std::size_t i = 0; i < visible; ++i)
                x += widthOf(line[i]);
            // A line wider than the limit is allowed only when it holds a single visible character
            // that is too wide alone.
            EXPECT_TRUE(x <= width || visible == 1) << GbkToUtf8(lines[k]);

            // The last line and a line ended by CR LF have no soft break after them, so there is
            // nothing to check.
            if (k + 1 == lines.size() || lines[k].ends_with("\r\n"))
                continue;
            const std::string next = Characters(lines[k + 1]).front();
            // A break between unbound characters is always allowed.
            if (!Binds(line.back(), next))
                continue;
            // Forced: no place on the line from which the rest could go along with `next`.
            int carried = widthOf(next);
            for (std::size_t t = line.size() - 1; t > 0; --t) {
                carried += widthOf(line[t]);
                EXPECT_TRUE(line[t] == " " || Binds(line[t - 1], line[t]) || carried > width)
                    << "could break before character " << t << " of " << GbkToUtf8(lines[k])
                    << " | " << GbkToUtf8(lines[k + 1]);
            }
        }
        // No bytes may be lost or repeated by any wrap.
        EXPECT_EQ(joined, text);
    }
}

TEST(LineBreaker, EveryLineFitsOnALongMixedText) {
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += (i % 7 == 0 ? "word " : i % 5 == 0 ? "\r\n" : i % 3 == 0 ? Emoji : Guo);
    ScriptedHost host;
    for (int width : {24, 50, 100, 226}) {
        std::string joined;
        for (const std::string& line : Wrapped(text, width)) {
            joined += line;
            int x = 0;
            // On a line of only blanks and line ends, find_last_not_of gives npos, and npos + 1
            // wraps to 0, so the visible part is empty.
            std::string visible = line.substr(0, line.find_last_not_of(" \r\n") + 1);
            for (std::size_t i = 0; i < visible.size(); i += CharLength(visible, i))
                x += CharLength(visible, i) > 1 ? 16 : 8;
            EXPECT_LE(x, std::max(width, 16)) << line;
        }
        EXPECT_EQ(joined, text);
    }
}

} // namespace
} // namespace pageloom
