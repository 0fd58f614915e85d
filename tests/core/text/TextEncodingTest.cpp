// Telling a novel's encoding from its bytes, and the conversions to and from the engine's
// GB18030 text, against an independent reference coder on random text.
#include "core/text/TextEncoding.h"
#include "core/text/Gbk.h"
#include "core/text/Iconv.h"

#include "UnicodeBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace pageloom {
namespace {

// The reference check: decode each sequence by its bit pattern, then ask whether the code
// point is a scalar value written in its shortest form.
bool ReferenceUtf8(std::string_view s, bool cutAllowed) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char lead = s[i];
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0)
            return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            if (i + k >= s.size()) {
                // Right so far when some completion is a scalar value in shortest form.
                for (char32_t fill = 0; fill < 64; ++fill) {
                    std::string done(s.substr(i, k));
                    for (int m = k; m < length; ++m)
                        done += static_cast<char>(0x80 | (m == k ? fill : 0));
                    if (ReferenceUtf8(done, false))
                        return cutAllowed;
                }
                return false;
            }
            const unsigned char next = s[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            c = c << 6 | (next & 0x3F);
        }
        const char32_t shortest = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (static_cast<int>(shortest) != length || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

TEST(TextEncoding, StrictUtf8AgreesWithTheReferenceOnRandomBytes) {
    // Bytes around every boundary of the well-formed table.
    const std::vector<unsigned char> bytes = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                              0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                              0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFE, 0xFF};
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        const int length = std::uniform_int_distribution(0, 6)(random);
        for (int k = 0; k < length; ++k)
            s += static_cast<char>(bytes[random() % bytes.size()]);
        for (const bool cut : {false, true})
            ASSERT_EQ(IsStrictUtf8(s, cut), ReferenceUtf8(s, cut))
                << testing::PrintToString(s) << " cut " << cut;
    }
}

struct DetectCase {
    const char* name;
    std::string bytes;
    SourceEncoding expected;
};

std::string Repeat(const std::string& piece, std::size_t size) {
    std::string s;
    while (s.size() < size)
        s += piece;
    return s;
}

// Every double-byte GBK character once, with line breaks.
std::string GbkRows() {
    std::string s;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F)
                s += {static_cast<char>(lead), static_cast<char>(trail)};
        s += "\r\n";
    }
    return s;
}

TEST(TextEncoding, TellsTheEncodingFromTheBytes) {
    const std::string utf8 = "第一章 青灯书屋\r\n";
    const std::string gbk = Utf8ToGbk(utf8);
    std::string utf16le, utf16be;
    // 一 (U+4E00) puts a zero byte on the side opposite to the ASCII characters'.
    for (char32_t c : std::u32string_view(U"第一章 一一 abc\r\n一二三四五六七八九十百千万")) {
        utf16le += Utf16Of(c, false);
        utf16be += Utf16Of(c, true);
    }
    const std::string ascii = Repeat("plain text line\r\n", DetectionWindow + 100);
    // Three-byte characters from the first high byte on: 64 KB is no multiple of three, so
    // the window ends inside one.
    const std::string cutAtWindow = "x" + Repeat("青", DetectionWindow + 30);
    const std::vector<DetectCase> cases = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + utf8, {TextEncoding::Utf8, true}},
        {"UTF-16 LE mark", "\xFF\xFE" + utf16le, {TextEncoding::Utf16Le, true}},
        {"UTF-16 BE mark", "\xFE\xFF" + utf16be, {TextEncoding::Utf16Be, true}},
        {"UTF-8", utf8, {TextEncoding::Utf8, false}},
        {"UTF-16 LE", utf16le, {TextEncoding::Utf16Le, false}},
        {"UTF-16 BE", utf16be, {TextEncoding::Utf16Be, false}},
        {"8 GBK characters", Utf8ToGbk("青灯书屋，国。好"), {}},
        {"GBK", gbk, {}},
        {"GBK of every row", GbkRows(), {}},
        {"ASCII only", "abc\r\n", {}},
        {"GBK after 64 KB of ASCII", ascii + gbk, {}},
        {"UTF-8 after 64 KB of ASCII", ascii + utf8, {TextEncoding::Utf8, false}},
        {"UTF-8 cut by the window", cutAtWindow, {TextEncoding::Utf8, false}},
        {"UTF-8 cut by the file", utf8 + "\xE9\x9D", {}},
        {"GB18030 with an emoji", ToGb18030("笑😀" + utf8, {TextEncoding::Utf8}), {}},
    };
    for (const DetectCase& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.name;
}

// Text in one encoding, without a mark: GBK (ASCII for ASCII text), UTF-8 or UTF-16.
std::string Encoded(std::u32string_view text, TextEncoding encoding) {
    std::string bytes;
    for (char32_t c : text)
        bytes += encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be
                     ? Utf16Of(c, encoding == TextEncoding::Utf16Be)
                     : Utf8Of(c);
    return encoding == TextEncoding::Gb18030 ? Utf8ToGbk(bytes) : bytes;
}

const TextEncoding AllEncodings[] = {TextEncoding::Gb18030, TextEncoding::Utf8,
                                     TextEncoding::Utf16Le, TextEncoding::Utf16Be};

// What a file in `encoding` without a mark is told to be: UTF-8 of ASCII alone is no evidence.
SourceEncoding Told(std::u32string_view text, TextEncoding encoding) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80; });
    if (encoding == TextEncoding::Utf8 && ascii)
        return {};
    return {encoding, false};
}

// One zero byte is no evidence of UTF-16, and a NUL is well-formed UTF-8: short files in each
// encoding are told the same with a stray NUL (a zero unit in UTF-16) at their start, between
// their lines or at their end, and come back byte for byte through the engine's text.
TEST(TextEncoding, AStrayNulChangesNoFilesEncoding) {
    const std::u32string chinese = U"第一章 青灯书屋\r\n　　夜深了，灯还亮着。\r\n";
    const std::u32string english = U"Chapter 1. The green lamp\r\nIt was late.\r\n";
    for (const std::u32string& text : {chinese, english}) {
        const std::size_t between = text.find(U'\n') + 1;
        for (const TextEncoding encoding : AllEncodings) {
            const SourceEncoding expected = Told(text, encoding);
            EXPECT_EQ(DetectEncoding(Encoded(text, encoding)), expected);
            for (const std::size_t at : {std::size_t{0}, between, text.size()}) {
                std::u32string withNul = text;
                withNul.insert(at, 1, U'\0');
                const std::string file = Encoded(withNul, encoding);
                const SourceEncoding told = DetectEncoding(file);
                EXPECT_EQ(told, expected) << testing::PrintToString(file);
                EXPECT_EQ(FromGb18030(ToGb18030(file, told), told), file)
                    << testing::PrintToString(file);
            }
        }
    }
    // ASCII with a NUL in a short file, and in a long one at one per thousand units.
    const std::string shortFile = std::string(100, 'x') + '\0' + std::string(50, 'y');
    EXPECT_EQ(DetectEncoding(shortFile), SourceEncoding{}) << "short";
    std::string longFile = Repeat(std::string(38, 'x') + "\r\n", 20'000);
    for (std::size_t i = 1'000; i < longFile.size(); i += 2'000)
        longFile[i] = '\0';
    EXPECT_EQ(DetectEncoding(longFile), SourceEncoding{}) << "long";
}

// Novel text of random paragraphs, Chinese (whose indents, 一 and 最 put zero bytes of UTF-16 on
// the side opposite to the line ends') or English, in each encoding without a mark, with up to
// three stray NULs: told as the encoding it is in.
TEST(TextEncoding, RandomNovelTextWithStrayNulsIsToldAsItIs) {
    const std::u32string_view hanzi =
        U"的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下"
        U"而过天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女";
    const std::u32string_view marks = U"，。！？“”：";
    const std::u32string_view words[] = {U"the", U"lamp", U"was",  U"still", U"lit",   U"when",
                                         U"she", U"came", U"home", U"at",    U"night", U"1999"};
    std::mt19937 random(27);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int round = 0; round < 400; ++round) {
        const bool chinese = round % 2 == 0;
        const std::size_t size = 40 + pick(2'000);
        std::u32string text;
        while (text.size() < size) {
            if (chinese) {
                text += U"　　";
                for (std::size_t n = 5 + pick(120); n > 0; --n)
                    text += pick(8) ? hanzi[pick(hanzi.size())] : marks[pick(marks.size())];
            } else {
                for (std::size_t n = 3 + pick(20); n > 0; --n)
                    text.append(words[pick(std::size(words))]).append(n > 1 ? U" " : U".");
            }
            text += U"\r\n";
        }
        for (int nuls = round / 2 % 4; nuls > 0; --nuls)
            text.insert(pick(text.size() + 1), 1, U'\0');
        for (const TextEncoding encoding : AllEncodings)
            ASSERT_EQ(DetectEncoding(Encoded(text, encoding)), Told(text, encoding))
                << round << " in " << static_cast<int>(encoding);
    }
}

// A cut moved on to the next place between characters, as CharLength walks the text from its
// start: never inside a pair whose trail is a letter or a character of four bytes, never between
// a CR and its LF.
TEST(TextEncoding, CutsFallBetweenCharactersAndLineEnds) {
    const std::string text = "a\r\n\xB9\xFA\r\r\n\xA4\x40\xA4\x41z\x94\x39\xFC\x36\n\r"
                             "\xC7\xE0\x81\x30\x81\x30\x81\x30x9\xB9\r\n\xA4@@\xFE";
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i))
        if (i == 0 || !(text[i - 1] == '\r' && text[i] == '\n'))
            places.push_back(i);
    places.push_back(text.size());
    for (const std::size_t from : places)
        for (std::size_t at = from; at <= text.size(); ++at)
            ASSERT_EQ(CutBetweenCharacters(text, from, at),
                      *std::lower_bound(places.begin(), places.end(), at))
                << "from " << from << " at " << at;
}

// Random text in each Unicode encoding, with and without a mark, comes back byte for byte
// through the engine's GB18030, and the engine walks it one character per code point.
TEST(TextEncoding, UnicodeFilesSurviveTheEngineTextOnRandomText) {
    std::mt19937 random(11);
    auto randomCodePoint = [&]() -> char32_t {
        switch (random() % 5) {
        case 0:
            return std::uniform_int_distribution<char32_t>(0x20, 0x7E)(random);
        case 1:
            return std::uniform_int_distribution<char32_t>(0x4E00, 0x9FFF)(random);
        case 2:
            return std::uniform_int_distribution<char32_t>(0x10000, 0x10FFFF)(random);
        default: {
            // Neither surrogates nor the private use area, some of whose code points glibc's
            // GB18030 does not map.
            char32_t c;
            do
                c = std::uniform_int_distribution<char32_t>(1, 0xFFFF)(random);
            while (c >= 0xD800 && c <= 0xF8FF);
            return c;
        }
        }
    };
    const std::vector<TextEncoding> encodings = {TextEncoding::Utf8, TextEncoding::Utf16Le,
                                                 TextEncoding::Utf16Be};
    for (int round = 0; round < 300; ++round) {
        std::vector<char32_t> text(std::uniform_int_distribution(0, 40)(random));
        for (char32_t& c : text)
            c = randomCodePoint();
        for (const TextEncoding encoding : encodings) {
            for (const bool mark : {false, true}) {
                const SourceEncoding source{encoding, mark};
                std::string file(mark ? FromGb18030("", source) : "");
                for (char32_t c : text)
                    file += encoding == TextEncoding::Utf8
                                ? Utf8Of(c)
                                : Utf16Of(c, encoding == TextEncoding::Utf16Be);
                const std::string engine = ToGb18030(file, source);
                ASSERT_EQ(FromGb18030(engine, source), file) << round;
                std::size_t characters = 0;
                for (std::size_t i = 0; i < engine.size(); i += CharLength(engine, i))
                    ++characters;
                ASSERT_EQ(characters, text.size()) << round;
            }
        }
    }
}

// Cut anywhere, even inside a character, the pieces give the bytes the whole text gives.
TEST(TextEncoding, TextWrittenInPiecesGivesTheWholeTextsBytes) {
    std::string text;
    for (char32_t c : std::u32string_view(U"a1青😀9𠀀,\r\n"))
        text += Utf8Of(c);
    text = ToGb18030(text + "\x80" + text, {TextEncoding::Utf8}) + "\x81";
    std::mt19937 random(5);
    for (const SourceEncoding to :
         {SourceEncoding{TextEncoding::Utf8, true}, SourceEncoding{TextEncoding::Utf16Le, false},
          SourceEncoding{TextEncoding::Utf16Be, true},
          SourceEncoding{TextEncoding::Gb18030, false}}) {
        const std::string whole = FromGb18030(text, to);
        for (int round = 0; round < 500; ++round) {
            PieceEncoder encoder(to);
            std::string written;
            std::size_t at = 0;
            while (at < text.size()) {
                const std::size_t length = std::uniform_int_distribution<std::size_t>(
                    0, std::min<std::size_t>(5, text.size() - at))(random);
                const bool last = at + length == text.size();
                written += encoder.Encode(std::string_view(text).substr(at, length), last);
                at += length;
            }
            ASSERT_EQ(written, whole) << round;
        }
    }
}

// A file read in pieces, cut anywhere, even inside a sequence or a malformed one, gives the
// text the whole file gives (pieces shorter and longer than what completes a cut sequence): random
// bytes, mostly well-formed, in every Unicode encoding.
TEST(TextEncoding, FilesReadInPiecesGiveTheWholeFilesText) {
    std::mt19937 random(7);
    for (const SourceEncoding from :
         {SourceEncoding{TextEncoding::Utf8, true}, SourceEncoding{TextEncoding::Utf8, false},
          SourceEncoding{TextEncoding::Utf16Le, true}, SourceEncoding{TextEncoding::Utf16Be, false},
          SourceEncoding{TextEncoding::Gb18030, false}}) {
        for (int round = 0; round < 400; ++round) {
            std::string file = FromGb18030("", from);
            for (int k = std::uniform_int_distribution(0, 30)(random); k > 0; --k) {
                const char32_t c = U"a1青😀\r\n𠀀"[random() % 7];
                if (random() % 6 == 0)
                    file += static_cast<char>(random()); // any byte, often malformed there
                else if (from.encoding == TextEncoding::Utf8)
                    file += Utf8Of(c);
                else
                    file += Utf16Of(c, from.encoding == TextEncoding::Utf16Be);
            }
            const std::string whole = ToGb18030(file, from);
            const std::size_t mark = FromGb18030("", from).size();
            PieceDecoder decoder(from);
            std::string text;
            std::size_t at = 0;
            while (at < file.size() || at == 0) {
                const std::size_t length =
                    at == 0 ? mark + random() % (file.size() - mark + 1)
                            : std::uniform_int_distribution<std::size_t>(
                                  0, std::min<std::size_t>(12, file.size() - at))(random);
                decoder.Decode(std::string_view(file).substr(at, length),
                               at + length == file.size(), text);
                at += length;
                if (at == file.size())
                    break;
            }
            ASSERT_EQ(text, whole) << round << testing::PrintToString(file);
        }
    }
}

// What a file is read as when the reader chooses; the mark counts only when it is that
// encoding's own.
TEST(TextEncoding, ChosenEncodings) {
    struct Case {
        std::string name;
        std::string head;
        SourceEncoding expected;
    };
    const std::vector<Case> cases = {
        {"utf-8",
         "\xEF\xBB\xBF"
         "ab",
         {TextEncoding::Utf8, true}},
        {"UTF-8", "ab", {TextEncoding::Utf8, false}},
        {"utf-16le",
         "\xFF\xFE"
         "a",
         {TextEncoding::Utf16Le, true}},
        {"utf-16le",
         "\xFE\xFF"
         "a",
         {TextEncoding::Utf16Le, false}},
        {"utf-16be", "\xFE\xFF", {TextEncoding::Utf16Be, true}},
        {"gb18030", "\xEF\xBB\xBF", {TextEncoding::Gb18030, false}},
        {"BIG5", "\xEF\xBB\xBF", {TextEncoding::Big5, false}},
    };
    for (const Case& c : cases) {
        const std::optional<EncodingChoice> choice = ParseEncodingChoice(c.name);
        ASSERT_TRUE(choice) << c.name;
        EXPECT_EQ(ChosenEncoding(*choice, c.head), c.expected) << c.name;
    }
    for (const char* name : {"auto", "gb18030", "big5", "utf-8", "utf-16le", "utf-16be"})
        EXPECT_EQ(EncodingChoiceName(ParseEncodingChoice(name).value()), name);
    for (const char* name : {"", "utf8", "gbk", "utf-16", "autox"})
        EXPECT_FALSE(ParseEncodingChoice(name)) << name;
}

TEST(TextEncoding, CharacterLengths) {
    const std::string emoji = "\x94\x39\xFC\x36"; // 😀
    const std::string ext = "\x95\x32\x82\x36";   // 𠀀
    EXPECT_EQ(ToGb18030("😀𠀀", {TextEncoding::Utf8}), emoji + ext);
    struct Case {
        std::string text;
        std::size_t at;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"1" + emoji + "2", 1, 4}, {ext + "9", 0, 4},   {"\xB9\xFA", 0, 2}, {"\xB9", 0, 1},
        {"\x81\x30\x81", 0, 1},    {"\x81\x30", 0, 1},  {"\x80\x41", 0, 1}, {"\xFF\x41", 0, 1},
        {"\x81\x7F", 0, 1},        {"a" + emoji, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharLength(c.text, c.at), c.length) << testing::PrintToString(c.text);
}

TEST(TextEncoding, MalformedBytesBecomeReplacementCharacters) {
    const std::string replacement = "\x84\x31\xA4\x37";
    EXPECT_EQ(ToGb18030("a\xFF"
                        "b\xE9\x9D",
                        {TextEncoding::Utf8}),
              "a" + replacement + "b" + replacement);
    EXPECT_EQ(ToGb18030(std::string("a\0\x00\xD8", 4), {TextEncoding::Utf16Le}), "a" + replacement);
    EXPECT_EQ(FromGb18030("a\x80z", {TextEncoding::Utf8}), "a\xEF\xBF\xBDz");
    EXPECT_EQ(FromGb18030("\xB9\xFA\x80", {TextEncoding::Gb18030}), "\xB9\xFA\x80");
}

std::string Utf8Text(std::u32string_view text) {
    std::string utf8;
    for (char32_t c : text)
        utf8 += Utf8Of(c);
    return utf8;
}

// UTF-8 text in glibc's BIG5; every character must be in BIG5.
std::string Big5Of(const std::string& utf8) {
    return IconvConverter("BIG5", "UTF-8").Run(utf8, "?", [](std::string_view) {
        ADD_FAILURE() << "not in BIG5";
        return std::size_t{1};
    });
}

// A BIG5 novel is told from its bytes; GBK never is, neither simplified nor traditional text in
// GBK, nor text that is BIG5 but for one byte.
TEST(TextEncoding, Big5NovelsAreToldFromGbkOnes) {
    const std::string traditional =
        Repeat(Utf8Text(U"第一章 青燈書屋\r\n　　夜深了，燈還亮著。她說：「後來呢？」"
                        U"他把頭髮剪短，一隻貓在窗邊，裡面的麵條涼了。\r\n"),
               4'000);
    const std::string simplified =
        Repeat(Utf8Text(U"第一章 青灯书屋\r\n　　夜深了，灯还亮着。她说：“后来呢？”"
                        U"他把头发剪短，一只猫在窗边，里面的面条凉了。\r\n"),
               4'000);
    const std::string big5 = Big5Of(traditional);
    const std::string ascii(DetectionWindow + 10, 'a');
    std::string strayByte = big5;
    strayByte.insert(strayByte.size() / 2, "\x80");
    const SourceEncoding Big5{TextEncoding::Big5, false};
    const SourceEncoding Gbk{};
    struct Case {
        const char* name;
        std::string bytes;
        SourceEncoding expected;
    };
    const std::vector<Case> cases = {
        {"BIG5", big5, Big5},
        {"BIG5 after 64 KB of ASCII", ascii + big5, Big5},
        {"BIG5 with a pair cut by the window", std::string(DetectionWindow - 1, 'a') + big5, Big5},
        {"BIG5 with a lead cut by the file", big5 + "\xA4", Gbk},
        {"BIG5 with a byte outside BIG5", strayByte, Gbk},
        {"simplified GBK", Utf8ToGbk(simplified), Gbk},
        {"traditional GBK", Utf8ToGbk(traditional), Gbk},
        {"traditional UTF-8", traditional, {TextEncoding::Utf8, false}},
        {"ASCII", ascii, Gbk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.name;
    // The bytes are kept as they are, both ways.
    EXPECT_EQ(ToGb18030(big5, Big5), big5);
    EXPECT_EQ(FromGb18030(big5, Big5), big5);
}

// Random paragraphs of common characters: in BIG5 always told as BIG5, in GBK never.
TEST(TextEncoding, RandomNovelsInBig5AndGbkAreToldApart) {
    const std::u32string_view traditional =
        U"的一是了我不人在他有這個上們來到時大地為子中你說生國年著就那和要她出也得裡後自以會家可下"
        U"而過天去能對小多然於心學麼之都好看起發當沒成只如事把還用第樣道想作種開美總從無情己面最女";
    const std::u32string_view simplified =
        U"的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下"
        U"而过天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女";
    std::mt19937 random(28);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int round = 0; round < 300; ++round) {
        std::u32string big5Text, gbkText;
        for (std::size_t lines = 2 + pick(30); lines > 0; --lines) {
            big5Text += U"　　";
            gbkText += U"　　";
            for (std::size_t n = 20 + pick(100); n > 0; --n) {
                const std::size_t k = pick(traditional.size());
                big5Text += pick(10) ? traditional[k] : U'，';
                gbkText += pick(10) ? simplified[k] : U'，';
            }
            big5Text += U"\r\n";
            gbkText += U"\r\n";
        }
        EXPECT_EQ(DetectEncoding(Big5Of(Utf8Text(big5Text))).encoding, TextEncoding::Big5) << round;
        EXPECT_EQ(DetectEncoding(Utf8ToGbk(Utf8Text(gbkText))).encoding, TextEncoding::Gb18030)
            << round;
        EXPECT_EQ(DetectEncoding(Utf8ToGbk(Utf8Text(big5Text))).encoding, TextEncoding::Gb18030)
            << round;
    }
}

} // namespace
} // namespace pageloom
