#include "widgets/GbkText.h"

#include <gtest/gtest.h>

namespace pageloom {
namespace {

// The first character GBK lacks, whether the converter turns it into "?" or drops it unseen
// (as glibc does with the tag characters U+E0000 to U+E007F).
TEST(GbkText, TheFirstCharacterGbkCannotHold) {
    const struct {
        QString text;
        qsizetype at;
    } cases[] = {
        {"", -1},
        {"青灯书屋 ?€", -1},
        {"ab😀c😀", 2},
        {"a\U000E0001b", 1},
        {"第一行\n\uFFFD", 4},
        {"\u00A0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstCharacterNotInGbk(c.text), c.at) << c.text.toStdString();
        EXPECT_EQ(ToGbkExactly(c.text).has_value(), c.at < 0) << c.text.toStdString();
    }
    EXPECT_EQ(ToGbkExactly("青灯 €"), "\xC7\xE0\xB5\xC6 \x80");
}

} // namespace
} // namespace pageloom
