#include "core/text/GbBig5.h"
#include "core/text/CodeTables.h"
#include "core/text/Gbk.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pageloom {

namespace {

struct Row {
    uint16_t source;
    uint16_t target;
    const char* what;
};

bool IsGB2312Code(uint16_t code) {
    return IsGBChar(static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code & 0xFF));
}

bool IsBIG5TableCode(uint16_t code) {
    const auto lead = static_cast<uint8_t>(code >> 8);
    const auto trail = static_cast<uint8_t>(code & 0xFF);
    return lead >= 0xA1 && lead <= 0xF9 && IsBIG5Char(lead, trail);
}

// True when glibc's GB2312 decoder reads the code as exactly one character: an assigned GB2312
// code, not merely one inside the lead and trail ranges.
bool IsGB2312Character(uint16_t code) {
    static const iconv_t cd = iconv_open("UTF-32LE", "GB2312");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no GB2312 decoder";
        return false;
    }
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = sizeof in;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    return r != static_cast<size_t>(-1) && inLeft == 0 && outLeft == sizeof out - 4;
}

uint16_t BIG5Entry(uint16_t code) {
    return BIG5ToGBTable[BIG5Index(static_cast<uint8_t>(code >> 8),
                                   static_cast<uint8_t>(code & 0xFF))];
}

// Five GB characters (10 bytes) and n BIG5 characters whose trails lie in 0x40..0x7E.
std::string GbThenBig5(int n) {
    std::string text = Utf8ToGbk("青灯书屋国");
    const std::string big5[] = {"\xA4\x40", "\xA4\x41", "\xA4\x5D", "\xA6\x41"};
    for (int i = 0; i < n; ++i) {
        text += big5[i];
    }
    return text;
}

} // namespace

TEST(GbBig5Table, GBToBIG5TellingRows) {
    const Row rows[] = {
        {0xB9FA, 0xB0EA, "国 -> 國"}, {0xB7A2, 0xB56F, "发 -> 發"},
        {0xBAF3, 0xABE1, "后 -> 後"}, {0xC0EF, 0xB8CC, "里 -> 裡"},
        {0xB8C9, 0xA47A, "干 -> 干"}, {0xA1A3, 0xA143, "。"},
        {0xA3AC, 0xA141, "，"},       {0xA1A1, 0x2020, "ideographic space"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(GBToBIG5Table[GBIndex(row.source >> 8, row.source & 0xFF)], row.target);
        EXPECT_EQ(GBToBIG5(CodeToChars(row.source)), CodeToChars(row.target));
    }
}

TEST(GbBig5Table, BIG5ToGBTellingRows) {
    const Row rows[] = {
        {0xB0EA, 0xB9FA, "國 -> 国"},          {0xABE1, 0xE1E1, "後 stays 後, GB2312 has it"},
        {0xC4D1, 0xC3E6, "麵 -> 面"},          {0xA141, 0xA3AC, "，"},
        {0xA140, 0x2020, "ideographic space"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(BIG5Entry(row.source), row.target);
        EXPECT_EQ(BIG5ToGB(CodeToChars(row.source)), CodeToChars(row.target));
    }
}

TEST(GbBig5Table, TaiwanVariantFormsBecomeTheirGB2312Character) {
    const Row rows[] = {
        {0xB9FE, 0xD2F3, "慇 -> 殷 (慇勤)"},
        {0xB74B, 0xE1DD, "徬 -> 彷 (徬徨)"},
        {0xC155, 0xC4A3, "糢 -> 模 (糢糊)"},
        {0xB0AF, 0xD4DB, "偺 -> 咱: of its variants 昝 and 咱 the common character wins"},
        {0xADCC, 0xC3C7, "們 -> 们"},
        {0xC56F, 0xC2DE, "囉 -> 罗: GB2312 has no 啰"},
        {0xB6AC, 0xB5CC, "隄 -> 堤"},
        {0xB3CB, 0xD0A7, "傚 -> 效"},
        {0xC1CB, 0xCAA3, "賸 -> 剩"},
        {0xB069, 0xC4CB, "迺 -> 乃"},
        {0xB0E5, 0xCFCE, "啣 -> 衔"},
        {0xA5ED, 0xB7F2, "伕 -> 夫"},
        {0xB770, 0xB9BB, "搆 -> 够 (搆不著)"},
        {0xC2BA, 0xB7AD, "繙 -> 翻"},
        {0xACB7, 0xD5D5, "炤 -> 照"},
        {0xAD6F, 0xBDEF, "觔 -> 斤"},
        {0xD873, 0xD4DB, "喒 -> 咱, not the surname 昝"},
        {0xEFFA, 0xD2AB, "燿 -> 耀: cited by more dictionaries than 曜"},
        {0xBAC7, 0xD3FA, "瘉 -> 愈, the simplified form of its variant 癒"},
        {0xBECA, 0xC7BF, "彊 -> 强 through 強"},
        {0xAA7A, 0x2020, "沬 (mei) is no variant of its look-alike 沫"},
        {0xC9BD, 0x2020, "刓 is related to 圓, not 園"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(BIG5Entry(row.source), row.target);
    }
    // 慇勤徬徨糢糊偺們囉嗦 lost every other character before.
    EXPECT_EQ(GbkToUtf8(BIG5ToGB("\xB9\xFE\xB6\xD4\xB7\x4B\xB4\x61\xC1\x55\xBD\x6B\xB0\xAF"
                                 "\xAD\xCC\xC5\x6F\xB6\xDB")),
              "殷勤彷徨模糊咱们罗嗦");
}

TEST(GbBig5Table, MappedBIG5CharactersBecomeGB2312Characters) {
    // The decoder tells assigned codes from the gaps inside the GB2312 ranges.
    ASSERT_TRUE(IsGB2312Character(0xB0A1));  // 啊
    ASSERT_FALSE(IsGB2312Character(0xAAA1)); // empty row
    ASSERT_FALSE(IsGB2312Character(0xD7FA)); // after the last level 1 character
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (!IsBIG5Char(lead, trail)) {
                continue;
            }
            const uint16_t v = BIG5ToGBTable[BIG5Index(lead, trail)];
            if (v != kNoCounterpart) {
                ASSERT_TRUE(IsGB2312Character(v))
                    << std::hex << "BIG5 " << lead << trail << " -> " << v;
            }
        }
    }
}

TEST(GbBig5Table, EntriesAreCodesOfTheTargetSet) {
    for (int i = 0; i < kGBTableSize; ++i) {
        const uint16_t v = GBToBIG5Table[i];
        ASSERT_TRUE(v == kNoCounterpart || IsBIG5TableCode(v)) << "GB index " << i;
    }
    for (int i = 0; i < kBIG5TableSize; ++i) {
        const uint16_t v = BIG5ToGBTable[i];
        ASSERT_TRUE(v == kNoCounterpart || IsGB2312Code(v)) << "BIG5 index " << i;
    }
}

TEST(GbBig5Table, UnassignedRowsHaveNoCounterpart) {
    // GB2312 rows 0xAA..0xAF are empty; BIG5 rows 0xC7, 0xC8 and 0xFA..0xFE hold no characters
    // shared with GB2312.
    for (int lead = 0xAA; lead <= 0xAF; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            ASSERT_EQ(GBToBIG5Table[GBIndex(lead, trail)], kNoCounterpart) << lead << " " << trail;
        }
    }
    for (int lead : {0xC7, 0xC8, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}) {
        for (int column = 0; column < 157; ++column) {
            ASSERT_EQ(BIG5ToGBTable[(lead - 0xA1) * 157 + column], kNoCounterpart)
                << lead << " " << column;
        }
    }
}

TEST(GbBig5Table, ConvertedCharactersComeBackAsCharacters) {
    // Whatever GB character gets a BIG5 counterpart must not turn into spaces on the way back.
    for (int i = 0; i < kGBTableSize; ++i) {
        const uint16_t big5 = GBToBIG5Table[i];
        if (big5 != kNoCounterpart) {
            ASSERT_NE(BIG5Entry(big5), kNoCounterpart) << "GB index " << i;
        }
    }
}

TEST(GbBig5Table, IndexFormulas) {
    EXPECT_EQ(GBIndex(0xA1, 0xA1), 0);
    EXPECT_EQ(GBIndex(0xA2, 0xA1), 94);
    EXPECT_EQ(GBIndex(0xF7, 0xFE), 8177);
    EXPECT_EQ(BIG5Index(0xA1, 0x40), 0);
    EXPECT_EQ(BIG5Index(0xA1, 0x7E), 62);
    EXPECT_EQ(BIG5Index(0xA1, 0xA1), 63); // no gap between the two trail ranges
    EXPECT_EQ(BIG5Index(0xA2, 0x40), 157);
    EXPECT_EQ(BIG5Index(0xFE, 0xFE), 14757);
    EXPECT_LT(BIG5Index(0xA0, 0xFE), 0);
    EXPECT_EQ(CodeToChars(0xB0EA), "\xB0\xEA");
    EXPECT_EQ(CodeToChars(0x2020), "  ");
}

TEST(GbBig5Table, PairTests) {
    EXPECT_TRUE(IsGBChar(0xA1, 0xA1));
    EXPECT_TRUE(IsGBChar(0xF7, 0xFE));
    EXPECT_FALSE(IsGBChar(0xF8, 0xA1));
    EXPECT_FALSE(IsGBChar(0xB0, 0x40));
    EXPECT_FALSE(IsGBChar(0xB0, 0xFF));
    EXPECT_TRUE(IsBIG5Char(0x81, 0x40));
    EXPECT_TRUE(IsBIG5Char(0xFE, 0x7E));
    EXPECT_TRUE(IsBIG5Char(0xA4, 0xA1));
    EXPECT_FALSE(IsBIG5Char(0x80, 0x40));
    EXPECT_FALSE(IsBIG5Char(0xA4, 0x7F));
    EXPECT_FALSE(IsBIG5Char(0xA4, 0xA0));
    EXPECT_FALSE(IsBIG5Char(0xFF, 0xA1));
}

TEST(GbBig5Convert, SentenceBothWays) {
    const std::string gb = Utf8ToGbk("他们说：“国家后来的事，谁也不知道。”");
    const std::string big5 = "\xA5\x4C\xAD\xCC\xBB\xA1\xA1\x47\xA1\xA7\xB0\xEA\xAE\x61\xAB\xE1"
                             "\xA8\xD3\xAA\xBA\xA8\xC6\xA1\x41\xBD\xD6\xA4\x5D\xA4\xA3\xAA\xBE"
                             "\xB9\x44\xA1\x43\xA1\xA8";
    EXPECT_EQ(GBToBIG5(gb), big5);
    // 後 is a GB2312 character of its own and stays.
    EXPECT_EQ(GbkToUtf8(BIG5ToGB(big5)), "他们说：“国家後来的事，谁也不知道。”");
}

TEST(GbBig5Convert, BIG5OnlyCharactersBecomeSimplifiedOrVariants) {
    // 妳說甚麼？ -- 妳 is a Taiwan form written 你 in GB text.
    EXPECT_EQ(GbkToUtf8(BIG5ToGB("\xA9\x70\xBB\xA1\xAC\xC6\xBB\xF2\xA1\x48")), "你说甚么？");
}

TEST(GbBig5Convert, IdeographicSpacesBecomeAsciiSpaces) {
    EXPECT_EQ(GBToBIG5("\xA1\xA1\xA1\xA1"
                       "ab"),
              "    ab");
    EXPECT_EQ(BIG5ToGB("\xA1\x40\xA1\x40"
                       "ab"),
              "    ab");
}

TEST(GbBig5Convert, RoundTripOfCharactersWithOneTraditionalForm) {
    const std::string gb =
        Utf8ToGbk("国说们这时过还来对门见听头书车马鸟鱼龙问间长东乐爱写读语经让钱杀剑");
    const std::string big5 = GBToBIG5(gb);
    EXPECT_NE(big5, gb);
    EXPECT_EQ(BIG5ToGB(big5), gb);
}

TEST(GbBig5Convert, LastGBRowIsConverted) {
    // 鳌 F7A1 -> 鰲 F7B4; 齄 F7FE has no BIG5 counterpart.
    EXPECT_EQ(GBToBIG5("x\xF7\xA1\xF7\xFE"), "x\xF7\xB4  ");
}

TEST(GbBig5Convert, BytesOutsidePairsPassThroughOneAtATime) {
    struct Case {
        const char* name;
        std::string input;
        std::string gbToBig5;
        std::string big5ToGb;
    };
    const std::vector<Case> cases = {
        {"ascii", "Hello, world!\r\n", "Hello, world!\r\n", "Hello, world!\r\n"},
        {"empty", "", "", ""},
        // 0x90 is a BIG5 lead outside the table: it passes alone and A4 40 (一) is a pair.
        {"big5 low lead", std::string("\x90\xA4\x40", 3), std::string("\x90\xA4\x40", 3),
         "\x90\xD2\xBB"},
        // 0x81 passes alone; its successor B0 starts the pair B0 EA (國 in BIG5, 瓣 in GB).
        {"trail examined afresh", "\x81\xB0\xEA", "\x81\xC3\xA4", "\x81\xB9\xFA"},
        // A lead whose successor is no trail in either set, then a lone lead at the very end.
        {"broken pairs", "\xB9 \xB9", "\xB9 \xB9", "\xB9 \xB9"},
        // B0 EA is 瓣 in GB and 國 in BIG5; the final B0 has no successor.
        {"lone byte after a character", "\xB0\xEA\xB0", "\xC3\xA4\xB0", "\xB9\xFA\xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GBToBIG5(c.input), c.gbToBig5);
        EXPECT_EQ(BIG5ToGB(c.input), c.big5ToGb);
    }
}

TEST(GbBig5Convert, LengthPreservedAndInPlaceMatches) {
    std::mt19937 random(12345);
    std::string text(20000, '\0');
    for (char& c : text) {
        c = static_cast<char>(random() & 0xFF);
    }
    const std::string toBig5 = GBToBIG5(text);
    const std::string toGb = BIG5ToGB(text);
    EXPECT_EQ(toBig5.size(), text.size());
    EXPECT_EQ(toGb.size(), text.size());
    EXPECT_NE(toBig5, text);
    EXPECT_NE(toGb, text);

    std::string inPlace = text;
    GBToBIG5InPlace(inPlace);
    EXPECT_EQ(inPlace, toBig5);
    inPlace = text;
    BIG5ToGBInPlace(inPlace);
    EXPECT_EQ(inPlace, toGb);

    // Bytes below 0x40 can be neither lead nor trail, so they stay where they are.
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) < 0x40) {
            ASSERT_EQ(toBig5[i], text[i]) << i;
            ASSERT_EQ(toGb[i], text[i]) << i;
        }
    }
}

TEST(GbBig5Detect, RatioBoundary) {
    // 14 non-ASCII bytes against 10 bytes of GB characters is exactly 1.4: still GB.
    EXPECT_FALSE(IsBIG5Text(GbThenBig5(2)));
    EXPECT_TRUE(IsBIG5Text(GbThenBig5(3)));
    // ASCII does not count either way.
    EXPECT_FALSE(IsBIG5Text("Chapter 1\r\n" + GbThenBig5(2) + "\r\n"));
}

TEST(GbBig5Detect, PlainCases) {
    EXPECT_FALSE(IsBIG5Text(""));
    EXPECT_FALSE(IsBIG5Text("only ASCII here\r\n"));
    EXPECT_FALSE(IsBIG5Text(Utf8ToGbk("他们说：“国家后来的事，谁也不知道。”")));
    EXPECT_TRUE(IsBIG5Text("\xA9\x70\xBB\xA1\xAC\xC6\xBB\xF2\xA1\x48")); // 妳說甚麼？
    EXPECT_TRUE(IsBIG5Text("\xB9"));                                     // a lone high byte
}

TEST(GbBig5Detect, HighByteTakesItsSuccessorAlong) {
    // 0x81 takes the 'a' along and both stay counted: 6 bytes against 4 of GB characters. Were
    // 'a' examined on its own, 5 against 4 would not exceed the ratio.
    EXPECT_TRUE(IsBIG5Text("\x81"
                           "a" +
                           Utf8ToGbk("国国")));
    // 0x81 takes B9 along, so the rest reads FA B9 | FA B9 | FA: no GB character at all. Read
    // one byte at a time it would be three times 国 (B9 FA) and count as GB.
    EXPECT_TRUE(IsBIG5Text("\x81" + Utf8ToGbk("国国国")));
}

// Emoji and extension B ideographs are four bytes of GB18030 each: no evidence for BIG5, and
// no conversion touches them.
TEST(GbBig5Detect, FourByteCharactersAreLeftAlone) {
    const std::string emoji = "\x94\x39\xFC\x36"; // 😀
    const std::string ext = "\x95\x32\x82\x36";   // 𠀀
    const std::string gb = Utf8ToGbk("国") + emoji + emoji + ext + "1" + emoji;
    EXPECT_FALSE(IsBIG5Text(gb));
    const std::string big5 = "\xA9\x70" + emoji + ext + emoji;
    EXPECT_TRUE(IsBIG5Text(big5));
    EXPECT_EQ(BIG5ToGB(big5), Utf8ToGbk("你") + emoji + ext + emoji);
    EXPECT_EQ(GBToBIG5(gb), GBToBIG5(Utf8ToGbk("国")) + emoji + emoji + ext + "1" + emoji);
}

TEST(GbBig5Detect, AutoConvertsOnlyTheOtherEncoding) {
    const std::string big5 = "\xA9\x70\xBB\xA1\xAC\xC6\xBB\xF2\xA1\x48";
    const std::string gb = Utf8ToGbk("你说甚么？");
    EXPECT_EQ(AutoToGB(big5), gb);
    EXPECT_EQ(AutoToGB(gb), gb);
    EXPECT_EQ(AutoToBIG5(big5), big5);
    EXPECT_EQ(AutoToBIG5(gb), GBToBIG5(gb));
    EXPECT_NE(AutoToBIG5(gb), gb);

    std::string text = big5;
    AutoToGBInPlace(text);
    EXPECT_EQ(text, gb);
    AutoToGBInPlace(text);
    EXPECT_EQ(text, gb);
    AutoToBIG5InPlace(text);
    EXPECT_EQ(text, GBToBIG5(gb));
}

} // namespace pageloom
