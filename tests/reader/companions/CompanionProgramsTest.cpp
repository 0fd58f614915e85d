/*
 * Checks that the book has a 我的书架 menu item and that Ctrl+J starts `shelf` from the reader's
 * folder with no arguments, as the fixture's `started` list records.
 */
#include "BookFixture.h"

namespace pageloom {
namespace {

class CompanionProgramsTest : public BookFixture {};

TEST_F(CompanionProgramsTest, CtrlJStartsTheShelfFromTheReadersFolder) {
    const std::unique_ptr<TFormMain> book = Start({Novel("a.txt", 30)});
    ASSERT_NE(MenuItem(*book, "我的书架"), nullptr);
    QTest::keyClick(book.get(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(started, (std::vector<Started>{{dir.path().string() + "/shelf", {}}}));
}

} // namespace
} // namespace pageloom
