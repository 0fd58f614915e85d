// The small controls drawn on the book, as assistive technology finds them: by role and name.
#include "BookFixture.h"
#include "ModalDriver.h"

#include <QAccessible>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace pageloom {
namespace {

using AccessibleControlsTest = BookFixture;

TEST_F(AccessibleControlsTest, EachSmallControlIsFoundByRoleAndName) {
    auto book = Start({Novel("a.txt", 400)});
    QTest::keyClick(book.get(), Qt::Key_T); // the clock
    {
        ModalDriver<QDialog> driver([](QDialog* box) { box->accept(); }); // a bookmark's name
        QTest::keyClick(book.get(), Qt::Key_L);
    }
    Reactivate(*book);

    // The book's visible children by name, as a screen reader walks them.
    std::map<QString, QAccessibleInterface*> found;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(book.get());
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child && !child->state().invisible && !child->text(QAccessible::Name).isEmpty())
            found[child->text(QAccessible::Name)] = child;
    }
    const std::pair<const char*, QAccessible::Role> expected[] = {
        {"上一页", QAccessible::Button},       {"下一页", QAccessible::Button},
        {"最小化", QAccessible::Button},       {"移动书本", QAccessible::Button},
        {"改变书本大小", QAccessible::Button}, {"时钟", QAccessible::StaticText},
        {"书签", QAccessible::Graphic},
    };
    for (auto [name, role] : expected) {
        ASSERT_TRUE(found.contains(name)) << name;
        EXPECT_EQ(found[name]->role(), role) << name;
    }

    // The strips are pressed as they are clicked.
    QAccessibleActionInterface* next = found["下一页"]->actionInterface();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->actionNames().contains(QAccessibleActionInterface::pressAction()));
    next->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(CurYe(*book), 3);
    found["上一页"]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(CurYe(*book), 1);
    // Dragging is no press.
    EXPECT_FALSE(found["移动书本"]->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

} // namespace
} // namespace pageloom
