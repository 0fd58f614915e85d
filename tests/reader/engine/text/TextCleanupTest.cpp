#include "reader/engine/text/TextCleanup.h"

#include "core/text/Gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace pageloom {
namespace {

// GBK bytes used below.
const std::string kPeriod = "\xA1\xA3";     // 。
const std::string kEllipsis = "\xA1\xAD";   // …
const std::string kRightQuote = "\xA1\xB1"; // ”
const std::string kIdeo = "\xA1\xA1";       // 　
const std::string kIndent = kIdeo + kIdeo;  // 　　
const std::string kChar = "\xC7\xE0";       // 青

// ---------------------------------------------------------------------------------------------
// Reference versions: each rule written out literally, working in place with insert/erase.
// Slow, and meant to be obviously right; the real functions must give the same bytes.

std::string RefFold(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

std::string RefNormalizeLineBreaks(std::string t) {
    size_t pos = 0;
    while (true) {
        const size_t cr = t.find('\r', pos);
        const size_t lf = t.find('\n', pos);
        if (cr == std::string::npos && lf == std::string::npos)
            break;
        if (lf != std::string::npos && (cr == std::string::npos || lf < cr)) {
            t.insert(lf, 1, '\r'); // CR before the LF
            pos = lf + 2;          // after the LF
        } else if (cr + 1 < t.size() && t[cr + 1] == '\n') {
            pos = cr + 2;
        } else {
            t.insert(cr + 1, 1, '\n');
            pos = cr + 2;
        }
    }
    return t;
}

void RefReplaceAllNoCase(const std::string& pattern, const std::string& replacement,
                         std::string& t) {
    if (pattern.empty())
        return;
    size_t pos = 0;
    while (true) {
        const size_t hit = RefFold(t).find(RefFold(pattern), pos);
        if (hit == std::string::npos)
            break;
        t.replace(hit, pattern.size(), replacement);
        pos = hit + replacement.size();
    }
}

std::string RefHtmlToText(std::string t) {
    RefReplaceAllNoCase("&nbsp;", " ", t);
    RefReplaceAllNoCase("&quot;", "\"", t);
    RefReplaceAllNoCase("<br>", "\r\n", t);
    RefReplaceAllNoCase("<p>", "\r\n", t);
    size_t pos = 0;
    while (true) {
        const size_t lt = t.find('<', pos);
        const size_t gt = t.find('>', pos);
        if (lt == std::string::npos || gt == std::string::npos)
            break;
        if (gt < lt) {
            pos = lt;
            continue;
        }
        t.erase(lt, gt - lt + 1);
        if (t.compare(lt, 2, "\r\n") == 0)
            t.erase(lt, 2);
        pos = lt;
    }
    return t;
}

std::string RefSmartParagraphs(std::string t, const std::vector<std::string>& ascii,
                               const std::vector<std::string>& chinese) {
    size_t pos = 0;
    while (true) {
        const size_t i = t.find("\r\n", pos);
        if (i == std::string::npos)
            break;
        bool end = false;
        if (i >= 2) {
            for (const std::string& e : chinese) {
                if (RefFold(t.substr(i - 2, 2)) == RefFold(e)) {
                    end = true;
                    break;
                }
            }
        }
        if (!end && i >= 1) {
            for (const std::string& e : ascii) {
                if (RefFold(t.substr(i - 1, 1)) == RefFold(e)) {
                    end = true;
                    break;
                }
            }
        }
        if (end) {
            const std::string after = t.substr(i + 2, 4);
            pos = i + 2;
            if (after != kIndent && after != "    ") {
                t.insert(i + 2, kIndent);
                pos += kIndent.size();
            }
            continue;
        }
        const std::string two = t.substr(i + 2, 2);
        if (two == kIdeo || two == "  ") {
            pos = i + 4;
            continue;
        }
        t.erase(i, 2);
        pos = i;
    }
    return t;
}

// Random text built from pieces that hit the interesting cases: breaks of every kind, tag
// brackets, entities in both cases, punctuation of both lists, indents, and lone GBK lead
// bytes that make a punctuation pair out of bytes on either side of a break.
std::string RandomText(std::mt19937& rng, const std::vector<std::string>& pieces,
                       size_t maxPieces) {
    std::uniform_int_distribution<size_t> count(0, maxPieces);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::string s;
    for (size_t n = count(rng); n > 0; --n)
        s += pieces[pick(rng)];
    return s;
}

const std::vector<std::string> kPieces = {
    "\r",       "\n",       "\r\n", "\r\n",  "\r\n",   "<",      ">",      "<br>",    "<BR>",
    "<p>",      "<P>",      "</p>", "<br/>", "&nbsp;", "&NBSP;", "&quot;", "&Quot;",  "&",
    "&lt;",     "abc",      "B",    ".",     "!",      "?",      "\"",     ";",       ")",
    ":",        " ",        "  ",   "    ",  kIdeo,    kIndent,  kPeriod,  kEllipsis, kRightQuote,
    "\xA3\xA1", "\xA3\xBF", "\xA1", "\xA3",  "\xAD",   kChar,
};

// ---------------------------------------------------------------------------------------------

TEST(TextCleanupLists, HoldThePunctuationInOrder) {
    EXPECT_EQ(ListChap1, (std::vector<std::string>{".", "!", "?", "\"", ";", ")", ":"}));
    std::vector<std::string> expected;
    for (const char* c : {"。", "！", "？", "…", "”", "；", "）", "："})
        expected.push_back(Utf8ToGbk(c));
    EXPECT_EQ(ListChap2, expected);
    for (const std::string& entry : ListChap2)
        EXPECT_EQ(entry.size(), 2u);
}

// --- NormalizeLineBreaks ---------------------------------------------------------------------

TEST(TextCleanupNormalize, MakesEveryLineEndCrLf) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"}, // LF CR is two breaks
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"\n", "\r\n"},
        {"\r", "\r\n"},
        {"a\r", "a\r\n"}, // a CR LF pair cut by a chunk boundary: two breaks in all
        {"\nb", "\r\nb"},
        {"\n\n\r\r", "\r\n\r\n\r\n\r\n"},
        {kPeriod + "\n" + kChar, kPeriod + "\r\n" + kChar},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeLineBreaks(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(TextCleanupNormalize, HandsBackNormalTextWithoutCopying) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += kChar + "abc" + kPeriod + "\r\n";
    const std::string copy = text;
    const char* buffer = text.data();
    const std::string result = NormalizeLineBreaks(std::move(text));
    EXPECT_EQ(result, copy);
    EXPECT_EQ(result.data(), buffer);
}

TEST(TextCleanupNormalize, MatchesTheInPlaceRuleOnRandomText) {
    std::mt19937 rng(20240611);
    for (int i = 0; i < 20000; ++i) {
        const std::string in = RandomText(rng, kPieces, 30);
        ASSERT_EQ(NormalizeLineBreaks(in), RefNormalizeLineBreaks(in))
            << testing::PrintToString(in);
    }
}

// --- ReplaceAllNoCase ------------------------------------------------------------------------

TEST(TextCleanupReplace, FoldsAsciiLettersOnlyAndNeverRescansTheReplacement) {
    const struct {
        std::string pattern, replacement, in, out;
    } cases[] = {
        {"<p>", "\r\n", "x<P>y<p>z", "x\r\ny\r\nz"},
        {"&NBSP;", " ", "a&nbsp;b&NbSp;c", "a b c"},
        {"a", "aa", "aAa", "aaaaaa"}, // the replacement is not searched again
        {"aa", "b", "aaaaa", "bba"},  // matches do not overlap, left to right
        {"ab", "a", "aabb", "aab"},   // "a" + "b" would form "ab" again, but is not rescanned
        {"x", "y", "abc", "abc"},
        {"", "y", "abc", "abc"},            // empty pattern: no change
        {"abcd", "y", "abc", "abc"},        // longer than the text
        {"\xC0", "y", "\xE0\xC0", "\xE0y"}, // bytes above 127 are not folded
        {"a", "", "AbA", "b"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        ReplaceAllNoCase(c.pattern, c.replacement, text);
        EXPECT_EQ(text, c.out) << c.pattern << " in " << testing::PrintToString(c.in);
    }
}

TEST(TextCleanupReplace, MatchesTheInPlaceRuleOnRandomText) {
    const std::vector<std::string> pieces = {"a", "A", "b", "B", "&", "\xA1", "\xC1", "ab"};
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const std::string pattern = RandomText(rng, pieces, 3);
        const std::string replacement = RandomText(rng, pieces, 3);
        const std::string in = RandomText(rng, pieces, 20);
        std::string fast = in;
        std::string ref = in;
        ReplaceAllNoCase(pattern, replacement, fast);
        RefReplaceAllNoCase(pattern, replacement, ref);
        ASSERT_EQ(fast, ref) << testing::PrintToString(pattern) << " -> "
                             << testing::PrintToString(replacement) << " in "
                             << testing::PrintToString(in);
    }
}

// --- HtmlToText ------------------------------------------------------------------------------

TEST(TextCleanupHtml, ReplacesTheFourFormsAndRemovesTags) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"a&nbsp;b&NBSP;c", "a b c"},
        {"&quot;x&QUOT;", "\"x\""},
        {"a<br>b<BR>c<p>d<P>e", "a\r\nb\r\nc\r\nd\r\ne"},
        {"one</p>\r\ntwo", "onetwo"},         // a tag and the break right after it go
        {"one</P>\r\n\r\ntwo", "one\r\ntwo"}, // only one break goes
        {"a<br/>b<p class=x>c", "abc"},
        {"<p>\r\nx", "\r\n\r\nx"},          // <p> became a break before tags were removed
        {"1 < 2\r\nand 3 > 2", "1  2"},     // a lone "<" swallows up to the next ">"
        {"3 > 2 > 1", "3 > 2 > 1"},         // ">" without "<": unchanged
        {"a > b <c> d", "a > b  d"},        // a ">" before the "<" stays
        {"x<b>y<i", "xy<i"},                // a "<" without ">" ends the removal
        {"<a href", "<a href"},             // a tag cut by a chunk boundary, first half
        {"ref=1>text", "ref=1>text"},       // ... and second half
        {"&lt;&gt;&amp;", "&lt;&gt;&amp;"}, // no other entity is decoded
        {"<<b>>", ">"},
        {"<b>", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlToText(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(TextCleanupHtml, MatchesTheInPlaceRuleOnRandomText) {
    std::mt19937 rng(99);
    for (int i = 0; i < 20000; ++i) {
        const std::string in = RandomText(rng, kPieces, 30);
        ASSERT_EQ(HtmlToText(in), RefHtmlToText(in)) << testing::PrintToString(in);
    }
}

// --- SmartParagraphs -------------------------------------------------------------------------

std::string Smart(const std::string& in) {
    return SmartParagraphs(in, ListChap1, ListChap2);
}

TEST(TextCleanupSmart, JoinsBrokenLinesAndIndentsParagraphs) {
    const std::string a = kChar + kChar;
    const struct {
        std::string in, out;
    } cases[] = {
        // A sentence end keeps the break and indents the next line.
        {a + kPeriod + "\r\n" + a, a + kPeriod + "\r\n" + kIndent + a},
        {"end.\r\nnext", "end.\r\n" + kIndent + "next"},
        {a + kRightQuote + "\r\n" + a, a + kRightQuote + "\r\n" + kIndent + a},
        // A line ending mid-sentence is joined without a separator.
        {"abc\r\ndef", "abcdef"},
        {a + "\r\n" + a + "\r\n" + a, a + a + a},
        // An indented line keeps its break after a line without punctuation.
        {"abc\r\n" + kIdeo + "def", "abc\r\n" + kIdeo + "def"},
        {"abc\r\n  def", "abc\r\n  def"},
        {"abc\r\n def", "abc def"}, // one space is no indent
        // Existing full indents are not doubled; a single 　 gets 　　 in front of it.
        {"end.\r\n    next", "end.\r\n    next"},
        {kPeriod + "\r\n" + kIndent + a, kPeriod + "\r\n" + kIndent + a},
        {kPeriod + "\r\n" + kIdeo + a, kPeriod + "\r\n" + kIndent + kIdeo + a},
        {kPeriod + "\r\n  x", kPeriod + "\r\n" + kIndent + "  x"},
        // A blank line after a sentence end disappears.
        {a + kPeriod + "\r\n\r\n" + a, a + kPeriod + "\r\n" + kIndent + a},
        // A chunk ending in a sentence end and a break gets the indent appended.
        {a + kPeriod + "\r\n", a + kPeriod + "\r\n" + kIndent},
        // Breaks with too little before them fail both punctuation tests.
        {"\r\n\r\nabc", "abc"},
        {".\r\nx", ".\r\n" + kIndent + "x"},
        // Joining can bring the two bytes of a punctuation mark together before the next break.
        {"x\xA1\r\n\xA3\r\ny", "x" + kPeriod + "\r\n" + kIndent + "y"},
        // ... but a pair made of the byte before a break and the first byte after it is not.
        {"x\xA1\r\n\xA3y", "x\xA1\xA3y"},
        // Any ASCII mark counts, also after a Chinese character.
        {kChar + "\"\r\nx", kChar + "\"\r\n" + kIndent + "x"},
        {kChar + ")\r\nx", kChar + ")\r\n" + kIndent + "x"},
        // A lone CR or LF is no break.
        {"a.\rb\nc", "a.\rb\nc"},
        {"", ""},
        {"no breaks at all.", "no breaks at all."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Smart(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(TextCleanupSmart, ACrLfMadeByAJoinIsNotABreak) {
    // "a" CR, then the break, then LF: joining leaves "a" CR LF "b", whose CR LF lies partly
    // before the place where the search goes on.
    EXPECT_EQ(Smart("a\r\r\n\nb"), "a\r\nb");
    EXPECT_EQ(RefSmartParagraphs("a\r\r\n\nb", ListChap1, ListChap2), "a\r\nb");
}

TEST(TextCleanupSmart, UsesTheListsItIsGiven) {
    const std::vector<std::string> none;
    EXPECT_EQ(SmartParagraphs("end.\r\nnext", none, none), "end.next");
    // Entries are compared with ASCII letters folded.
    EXPECT_EQ(SmartParagraphs("enD\r\nnext", {"d"}, none), "enD\r\n" + kIndent + "next");
    EXPECT_EQ(SmartParagraphs("eND\r\nnext", none, {"nd"}), "eND\r\n" + kIndent + "next");
    // A Chinese-list entry is tested against two bytes, so a one-byte entry never matches there.
    EXPECT_EQ(SmartParagraphs("end\r\nnext", none, {"d"}), "endnext");
}

TEST(TextCleanupSmart, MatchesTheInPlaceRuleOnRandomText) {
    std::mt19937 rng(12345);
    for (int i = 0; i < 30000; ++i) {
        const std::string in = RandomText(rng, kPieces, 30);
        ASSERT_EQ(Smart(in), RefSmartParagraphs(in, ListChap1, ListChap2))
            << testing::PrintToString(in);
    }
    // The same with letters in the lists, so the folding is exercised too.
    const std::vector<std::string> ascii = {"b", "C"};
    const std::vector<std::string> chinese = {"Ab", "\xA1"
                                                    "c"};
    const std::vector<std::string> pieces = {"\r\n", "\r\n", "\r", "\n",   "a",  "A",   "b",
                                             "B",    "c",    "C",  "\xA1", "  ", kIdeo, " "};
    for (int i = 0; i < 20000; ++i) {
        const std::string in = RandomText(rng, pieces, 25);
        ASSERT_EQ(SmartParagraphs(in, ascii, chinese), RefSmartParagraphs(in, ascii, chinese))
            << testing::PrintToString(in);
    }
}

TEST(TextCleanupSmart, TextWithoutBreaksIsUnchanged) {
    std::mt19937 rng(3);
    std::vector<std::string> pieces = kPieces;
    pieces.erase(std::remove(pieces.begin(), pieces.end(), std::string("\r\n")), pieces.end());
    pieces.erase(std::remove(pieces.begin(), pieces.end(), std::string("\r")), pieces.end());
    for (int i = 0; i < 2000; ++i) {
        const std::string in = RandomText(rng, pieces, 30);
        ASSERT_EQ(Smart(in), in);
    }
}

// GB18030's four-byte characters hold digits (😀 is 94 39 FC 36): no step reads them as
// anything but text, inside HTML, before a line end or beside ASCII digits.
TEST(TextCleanupFourByte, EveryStepKeepsFourByteCharacters) {
    const std::string emoji = "\x94\x39\xFC\x36";
    const std::string ext = "\x95\x32\x82\x36"; // 𠀀
    EXPECT_EQ(HtmlToText("<p>1" + emoji + "&nbsp;<b>" + ext + "</b>9<br>"),
              "\r\n1" + emoji + " " + ext + "9\r\n");
    EXPECT_EQ(SmartParagraphs(kChar + emoji + "\r\n" + ext + kPeriod + "\r\n" + emoji, ListChap1,
                              ListChap2),
              kChar + emoji + ext + kPeriod + "\r\n" + kIndent + emoji);
    EXPECT_EQ(NormalizeLineBreaks(emoji + "\n" + ext), emoji + "\r\n" + ext);
}

} // namespace
} // namespace pageloom
