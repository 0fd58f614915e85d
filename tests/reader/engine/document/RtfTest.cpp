#include "reader/engine/document/Rtf.h"

#include "core/text/Gbk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pageloom {
namespace {

struct RtfCase {
    const char* name;
    std::string rtf;
    std::string expected; // GBK bytes
};

// SCOPED_TRACE tags each failure with its case name, so one call can check a whole list.
void ExpectConversions(const std::vector<RtfCase>& cases) {
    for (const RtfCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RtfToText(c.rtf), c.expected);
    }
}

// Chinese text of the expected results is written in UTF-8 for readability.
std::string G(const char* utf8) {
    return Utf8ToGbk(utf8);
}

TEST(RtfText, PlainTextLineEndsAndDelimiters) {
    // One blank after a control word is its delimiter and is dropped: "\ansi  two" keeps one space
    // and "\b0   three" two. A parameter ends at its first non-digit, \- vanishes, \~ gives a
    // space and \_ a hyphen.
    ExpectConversions({
        {"plain", R"({\rtf1 Hello, world})", "Hello, world"},
        {"one delimiter blank only", R"({\rtf1\ansi  two\b0   three})", " two  three"},
        {"par and line", R"({\rtf1 a\par b\line c\par})", "a\r\nb\r\nc\r\n"},
        {"sect and page", R"({\rtf1 a\sect b\page c})", "a\r\nb\r\nc"},
        {"escaped line end is a paragraph", "{\\rtf1 a\\\nb\\\r\nc}", "a\r\nb\r\nc"},
        {"source line ends are not text", "{\\rtf1 ab\r\ncd\ne\r}", "abcde"},
        {"tab word and literal tab", "{\\rtf1 a\\tab b\tc}", "a\tb\tc"},
        {"negative parameter", R"({\rtf1\fi-360\li-0 x})", "x"},
        {"minus without digits is text", R"({\rtf1\b-x})", "-x"},
        {"parameter ends the word", R"({\rtf1\f1x})", "x"},
        {"escaped braces and backslash", R"({\rtf1 \{a\}\\b})", "{a}\\b"},
        {"nbsp, nb hyphen, optional hyphen", R"({\rtf1 a\~b\_c\-d})", "a b-cd"},
        {"table cells and rows", R"({\rtf1 a\cell b\cell\row c})", "a\tb\t\r\nc"},
        {"typographic characters",
         R"({\rtf1 \emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet})", G("—–‘’“”·")},
    });
}

TEST(RtfText, HexEscapesAreGbkBytes) {
    // Each \'hh escape yields one byte, so two escapes make one double-byte character. No blank
    // after the hex digits is eaten, hence "A x".
    ExpectConversions({
        {"two escapes make one character", R"({\rtf1\ansi\ansicpg936 \'b9\'fa\'bc\'d2})",
         G("国家")},
        {"upper case hex", R"({\rtf1 \'B9\'FA})", G("国")},
        {"mixed with ASCII", R"({\rtf1 A\'b9\'faB})", "A" + G("国") + "B"},
        {"no delimiter after hex", R"({\rtf1 \'41 x})", "A x"},
        {"raw GBK bytes pass through", "{\\rtf1 \xB9\xFA}", G("国")},
    });
}

TEST(RtfText, UnicodeEscapesAndFallback) {
    ExpectConversions({
        {"uc1 default skips one", R"({\rtf1 \u22269?x})", G("国") + "x"},
        {"delimiter is not the fallback", R"({\rtf1 \u22269 ?x})", G("国") + "x"},
        {"uc0 skips nothing", R"({\rtf1\uc0 \u22269 x})", G("国") + "x"},
        {"uc2 skips two hex escapes", R"({\rtf1\uc2\u22269\'b9\'fa!})", G("国") + "!"},
        {"control word counts as one", R"({\rtf1 \u22269\tab x})", G("国") + "x"},
        {"uc is scoped to its group", R"({\rtf1{\uc2 \u22269??}\u22269?x})", G("国国") + "x"},
        {"a brace ends the fallback", R"({\rtf1\uc3 \u22269{y}z})", G("国") + "yz"},
        {"negative value adds 65536", R"({\rtf1 \u-28589?})", G("道")},
        {"ASCII code point", R"({\rtf1 \u65?})", "A"},
        {"not in GBK becomes ?", R"({\rtf1 \u9731x!})", "?!"},
        {"surrogate pair is one character", R"({\rtf1 a\u-10179?\u-8704?b})", "a?b"},
        {"pair without fallback between", R"({\rtf1 a\u-10179\u-8704?b})", "a?b"},
        {"pair with uc0", R"({\rtf1\uc0 a\u-10179\u-8704 b})", "a?b"},
        {"lone high surrogate", R"({\rtf1 \u-10179?b})", "?b"},
        {"lone low surrogate", R"({\rtf1 \u-8704?b})", "?b"},
        {"high surrogate at the end", R"({\rtf1 b\u-10179?})", "b?"},
        {"u without number is ignored", R"({\rtf1 \u x})", "x"},
        {"out of range value", R"({\rtf1 \u99999999999999999999 x!})", "?!"},
    });
}

TEST(RtfText, SkipsDestinationsWithoutBodyText) {
    // A skipped destination drops everything to the end of its group, nested groups and escaped
    // braces included. \binN skips the next N raw bytes, braces too, inside or outside a picture.
    // A field keeps only its \fldrslt text, while an object's \result is dropped.
    ExpectConversions({
        {"font table", R"({\rtf1{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f1 Arial;}}x})",
         "x"},
        {"colour table", R"({\rtf1{\colortbl ;\red255\green0\blue0;}x})", "x"},
        {"style sheet", R"({\rtf1{\stylesheet{\s0 Normal;}{\s1\b heading 1;}}x})", "x"},
        {"info", R"({\rtf1{\info{\title T}{\author A}{\creatim\yr2024}}x})", "x"},
        {"starred generator", R"({\rtf1{\*\generator Riched20 10.0.19041;}x})", "x"},
        {"unknown starred destination", R"({\rtf1{\*\foo bar {baz}}x})", "x"},
        {"picture with hex data", R"({\rtf1 a{\pict\pngblip\picw10 89504e470d0a1a0a}b})", "ab"},
        {"picture inside shppict", R"({\rtf1 a{\*\shppict{\pict\wmetafile8 0100}}b})", "ab"},
        {"headers and footers",
         R"({\rtf1{\header h}{\headerl h}{\headerr h}{\headerf h}{\footer f}{\footerl f})"
         R"({\footerr f}{\footerf f}x})",
         "x"},
        {"word tables and meta data",
         R"({\rtf1{\*\listtable{\list{\listlevel{\leveltext\'01\u-3913 ?;}}}})"
         R"({\*\listoverridetable{\listoverride\ls1}}{\*\rsidtbl \rsid1}{\*\xmlnstbl{\xmlns1 u}})"
         R"({\*\themedata 504b0304}{\*\colorschememapping 3c3f}{\*\latentstyles{\lsdlocked0 Normal;}})"
         R"({\*\datastore 0105}{\revtbl{Unknown;}}x})",
         "x"},
        {"object", R"({\rtf1 a{\object\objemb{\*\objclass Paint}{\*\objdata 0105}{\result r}}b})",
         "ab"},
        {"field keeps its result", R"({\rtf1 {\field{\*\fldinst HYPERLINK "u"}{\fldrslt link}}})",
         "link"},
        {"list number text", R"({\rtf1{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}item})",
         "item"},
        {"skip ends with its group", R"({\rtf1 a{\fonttbl{x}y}b{c}})", "abc"},
        {"escapes inside a skipped group", R"({\rtf1{\fonttbl \} \{ {\}}x}y})", "y"},
        {"binary data with braces", "{\\rtf1 a{\\pict\\bin4 }{\\}}b}", "ab"},
        {"binary data outside a picture", R"({\rtf1 a\bin3 xyzb})", "ab"},
    });
}

TEST(RtfText, WordPadDocument) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat\\deflang1033\\deflangfe2052"
        "{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
        "{\\f1\\fnil\\fcharset0 Calibri;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs32\\lang2052\\'b5\\'da\\'d2\\'bb\\'d5\\'c2"
        "\\b0\\fs22\\par\r\n"
        "\\pard\\sa200\\sl276\\slmult1\\cf1\\'c7\\'e0\\'b5\\'c6\\cf0\\f1\\lang1033  abc"
        "\\f0\\lang2052\\'a1\\'a3\\tab\\u8230?\\par\r\n"
        "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}"
        "\\fi-360\\li720\\sa200\\sl276\\slmult1 item\\par\r\n"
        "}\r\n";
    EXPECT_EQ(RtfToText(rtf), G("第一章\r\n青灯 abc。\t…\r\nitem\r\n"));
}

TEST(RtfText, WordDocument) {
    const std::string rtf =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg936\\uc2\\adeff0\\deff0\\stshfdbch13"
        "{\\fonttbl{\\f13\\fbidi \\fnil\\fcharset134\\fprq2{\\*\\panose 02010600030101010101}"
        "\\'cb\\'ce\\'cc\\'e5{\\*\\falt SimSun};}}\r\n"
        "{\\*\\defchp \\fs21\\kerning2 }{\\*\\defpap \\qj \\li0\\ri0 }"
        "{\\stylesheet{\\qj \\snext0 \\sqformat \\spriority0 Normal;}}\r\n"
        "{\\*\\rsidtbl \\rsid1051943}{\\mmathPr\\mmathFont34}"
        "{\\info{\\title Novel}{\\author \\'d7\\'f7\\'d5\\'df}{\\operator x}"
        "{\\creatim\\yr2024\\mo1\\dy2}{\\version1}}"
        "{\\*\\xmlnstbl {\\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}}\r\n"
        "\\paperw11906\\paperh16838{\\*\\ftnsep \\chftnsep \\par}\r\n"
        "\\pard\\plain \\ltrpar\\qj {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
        "\\hich\\af13\\dbch\\af13\\loch\\f13 \\'b5\\'da\\'d2\\'bb\\'d5\\'c2}"
        "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\par \\u36947\\'b5\\'c0\\ldblquote "
        "{\\field{\\*\\fldinst {HYPERLINK \"http://x\"}}{\\fldrslt {link}}}\\rdblquote "
        "\\par }{\\*\\themedata 504b030414000600}\r\n"
        "{\\*\\latentstyles\\lsdstimax376{\\lsdlockedexcept \\lsdqformat1 Normal;}}"
        "{\\*\\datastore 010500000200000018000000}}";
    EXPECT_EQ(RtfToText(rtf), G("第一章\r\n道“link”\r\n"));
}

TEST(RtfText, NonRtfInputComesBackUnchanged) {
    // None of these starts with the exact lowercase {\rtf: some are empty, truncated, upper case
    // or start with a blank. Each must come back byte for byte, NULs included.
    for (const std::string& text : {std::string(), std::string("plain text\r\n") + G("第一章"),
                                    std::string(" {\\rtf1 leading blank}"), std::string("{\\rt"),
                                    std::string("{\\RTF1 x}"), std::string("a\0b\\par{", 8)}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RtfToText(text), text);
    }
}

TEST(RtfDamaged, YieldsWhatTextItCan) {
    ExpectConversions({
        {"bare header", R"({\rtf)", ""},
        {"truncated control word", R"({\rtf1 abc\pa)", "abc"},
        {"truncated hex escape", R"({\rtf1 abc\'b)", "abc"},
        {"truncated after quote", R"({\rtf1 abc\')", "abc"},
        {"lone backslash at the end", "{\\rtf1 abc\\", "abc"},
        {"bad hex digits", R"({\rtf1 a\'zzb\'4g})", "azzbg"},
        {"missing closing braces", R"({\rtf1 {\b bold {\i more)", "bold more"},
        {"extra closing braces", R"({\rtf1 a}}} b})", "a b"},
        {"destination after an early close", R"({\rtf1 a}\pict b)", "ab"},
        {"truncated binary data", R"({\rtf1 a\bin999 xyz)", "a"},
        {"negative binary length", R"({\rtf1 a\bin-5 b})", "ab"},
        {"huge uc ends at the brace", R"({\rtf1\uc99999999 \u22269 abc}def)", G("国") + "def"},
        {"control bytes are dropped",
         std::string("{\\rtf1 a\0b\x01"
                     "c\x1f}",
                     12),
         "abc"},
        {"surrogate then end of text", R"({\rtf1 \u-10179)", "?"},
    });
}

TEST(RtfDamaged, DeepNestingNeitherOverflowsNorLeaks) {
    // A million nested groups must not overflow the stack, and the text inside them is not kept:
    // only a and b come out.
    const size_t depth = 1'000'000;
    std::string rtf = "{\\rtf1 a";
    rtf.append(depth, '{');
    rtf += "deep\\*";
    rtf.append(depth, '}');
    rtf += "b}";
    EXPECT_EQ(RtfToText(rtf), "ab");

    // Ordinary nesting keeps its text and a destination deep inside ends with its group.
    std::string nested = "{\\rtf1 ";
    nested.append(200, '{');
    nested += "x{\\fonttbl f}y\\uc0";
    nested.append(200, '}');
    nested += "\\u22269?}";
    EXPECT_EQ(RtfToText(nested), "xy" + G("国"));
}

// Keeps the RTF header so that the input is still read as RTF.
std::string Mutate(std::string doc, std::mt19937& rng) {
    static const char kInteresting[] = "{}\\'*-0123456789 abfuc\r\n";
    std::uniform_int_distribution<int> ops(1, 8);
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<int> byte(0, 255);
    // sizeof counts the array's terminating NUL, so sizeof - 2 is the index of the last real
    // character.
    std::uniform_int_distribution<size_t> pick(0, sizeof kInteresting - 2);
    // Makes one to eight edits, each at index 5 or later so "{\rtf" stays. The loop stops once
    // five bytes or fewer remain, which also keeps the range 5..size-1 valid.
    for (int n = ops(rng); n > 0 && doc.size() > 5; --n) {
        size_t at = std::uniform_int_distribution<size_t>(5, doc.size() - 1)(rng);
        switch (kind(rng)) {
        case 0:
            doc[at] = static_cast<char>(byte(rng));
            break;
        case 1:
            doc[at] = kInteresting[pick(rng)];
            break;
        case 2:
            doc.insert(doc.begin() + static_cast<std::ptrdiff_t>(at), kInteresting[pick(rng)]);
            break;
        case 3:
            doc.erase(at, 1);
            break;
        default:
            doc.resize(at);
            break;
        }
    }
    return doc;
}

TEST(RtfDamaged, RandomMutationsOfADocument) {
    const std::string base =
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce;}}"
        "{\\*\\generator Riched20;}\\uc1\\pard\\f0\\'b5\\'da\\'d2\\'bb\\par "
        "\\u22269?\\u-10179?\\u-8704?{\\pict\\bin6 {}\\'x}a\\tab b\\~c\\emdash\\par"
        "{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt {\\uc2 \\u36947\\'b5\\'c0}}}}";
    // A fixed seed makes every run try the same mutations, so a failing index can be replayed.
    std::mt19937 rng(20240521);
    for (int i = 0; i < 5000; ++i) {
        const std::string doc = Mutate(base, rng);
        const std::string text = RtfToText(doc);
        // The only property checked is that the text never grows beyond its source; a crash or
        // hang would also fail the test.
        ASSERT_LE(text.size(), doc.size()) << "mutation " << i;
    }

    // Header followed by random bytes.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 400);
    for (int i = 0; i < 2000; ++i) {
        // Random tails of 0 to 400 bytes follow the header and may hold braces, backslashes and
        // any byte value.
        std::string doc = "{\\rtf1";
        for (int n = length(rng); n > 0; --n)
            doc.push_back(static_cast<char>(byte(rng)));
        ASSERT_LE(RtfToText(doc).size(), doc.size()) << "random " << i;
    }
}

TEST(RtfText, LargeDocumentInOnePass) {
    // About 12 MB of Word-style paragraphs mixing hex escapes, \u and skipped pictures.
    const std::string paragraph =
        "\\pard\\plain\\f13\\fs21 {\\'b5\\'da\\'d2\\'bb\\'d5\\'c2}\\uc1\\u22269?"
        "{\\*\\bkmkstart p}{\\pict 0102}text\\par\r\n";
    const size_t count = 200'000;
    std::string rtf = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f13 SimSun;}}";
    rtf.reserve(paragraph.size() * count + 64);
    for (size_t i = 0; i < count; ++i)
        rtf += paragraph;
    rtf += "}";

    const std::string line = G("第一章国") + "text\r\n";
    const std::string text = RtfToText(rtf);
    ASSERT_EQ(text.size(), line.size() * count);
    EXPECT_EQ(text.substr(0, line.size()), line);
    EXPECT_EQ(text.substr(text.size() - line.size()), line);
}

} // namespace
} // namespace pageloom
