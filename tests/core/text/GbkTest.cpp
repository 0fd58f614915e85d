#include "core/text/Gbk.h"

#include <gtest/gtest.h>

namespace pageloom {

TEST(Gbk, RoundTripsChineseText) {
    const std::string utf8 = "青灯书屋，国。";
    const std::string gbk = Utf8ToGbk(utf8);
    EXPECT_EQ(gbk, "\xC7\xE0\xB5\xC6\xCA\xE9\xCE\xDD\xA3\xAC\xB9\xFA\xA1\xA3");
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
}

TEST(Gbk, BadBytesBecomeReplacementCharacters) {
    // 0xFF never starts a GBK character; a lone lead byte at the end is incomplete.
    EXPECT_EQ(GbkToUtf8("a\xFF"
                        "b\xB9"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

// The page shows what GB18030 holds beyond GBK, and a lone 0x80 as Windows does.
TEST(Gbk, FourByteCharactersAndTheEuroAreShown) {
    EXPECT_EQ(GbkToUtf8("1\x94\x39\xFC\x36"
                        "2\x95\x32\x82\x36"),
              "1😀2𠀀");
    EXPECT_EQ(GbkToUtf8("\x80\xB9\xFA\x81\x80"), "€国亐"); // 0x81 0x80 is a pair
    EXPECT_EQ(GbkToUtf8("\x81\x30\x81"), "\xEF\xBF\xBD"
                                         "0\xEF\xBF\xBD");
}

TEST(Gbk, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80z"), "a?z"); // an emoji
    EXPECT_EQ(CodePointToGbk(0x1F600), "");
    EXPECT_EQ(CodePointToGbk(0x56FD), "\xB9\xFA"); // 国
    EXPECT_EQ(CodePointToGbk('A'), "A");
}

} // namespace pageloom
