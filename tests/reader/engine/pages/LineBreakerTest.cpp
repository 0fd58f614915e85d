#include "reader/engine/pages/LineBreaker.h"

#include "ScriptedHost.h"
#include "core/text/TextEncoding.h"

#include <gtest/gtest.h>

namespace pageloom {
namespace {

// Splits `text` at the offsets WrapLines returns.
std::vector<std::string> Wrapped(const std::string& text, int width) {
    ScriptedHost host; // 8 px a byte, 16 px a double-byte character
    CharWidths widths(host);
    std::vector<uint32_t> starts = WrapLines(text, width, widths);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        lines.push_back(text.substr(starts[i], end - starts[i]));
    }
    return lines;
}

using Lines = std::vector<std::string>;
const std::string Guo = "\xB9\xFA";           // 国
const std::string Period = "\xA1\xA3";        // 。
const std::string Emoji = "\x94\x39\xFC\x36"; // 😀, a four-byte GB18030 character

struct WrapCase {
    const char* what;
    std::string text;
    int width;
    Lines lines;
};

class LineBreakerTest : public testing::TestWithParam<WrapCase> {};

TEST_P(LineBreakerTest, BreaksLikeAnEditControl) {
    EXPECT_EQ(Wrapped(GetParam().text, GetParam().width), GetParam().lines) << GetParam().what;
}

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
