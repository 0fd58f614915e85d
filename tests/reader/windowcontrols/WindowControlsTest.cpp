// The book as a window: its move and resize buttons, maximising and restoring, minimising, and
// the tray icon, which the offscreen platform does not show.
#include "reader/engine/session/RegistryLayout.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

class WindowControlsTest : public BookFixture {
protected:
    // The left button pressed in the middle of an area, moved by `by` and released, as a hand
    // drags it (the area may move with the book meanwhile).
    static void Drag(QWidget* area, QPoint by) {
        const QPoint middle(area->width() / 2, area->height() / 2);
        QTest::mousePress(area, Qt::LeftButton, {}, middle);
        const QPoint to = area->mapToGlobal(middle) + by;
        QTest::mouseMove(area, area->mapFromGlobal(to));
        QTest::mouseRelease(area, Qt::LeftButton, {}, area->mapFromGlobal(to));
        QApplication::processEvents();
    }
    static QStringList OpenCaptions() {
        QStringList captions;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* item : menu->actions())
                if (!item->isSeparator())
                    captions << item->text();
            menu->close();
        }
        return captions;
    }
};

TEST_F(WindowControlsTest, TheMoveButtonMovesTheBookUnlessSwitchedOff) {
    auto book = Start({Novel("a.txt", 400)});
    QWidget* move = Area(*book, "移动书本");
    const QPoint start = book->pos();
    Drag(move, QPoint(30, 20));
    EXPECT_EQ(book->pos(), start + QPoint(30, 20));
    EXPECT_EQ(CurYe(*book), 1); // the drag turned no page

    book->Options().WindowMove = false;
    Drag(move, QPoint(-50, 40));
    EXPECT_EQ(book->pos(), start + QPoint(30, 20));
}

TEST_F(WindowControlsTest, TheResizeButtonSizesTheBookUnlessSwitchedOffOrEditing) {
    auto book = Start({Novel("a.txt", 400)});
    QWidget* resize = Area(*book, "改变书本大小");
    const int width = book->Layout().PageWidth;
    Drag(resize, QPoint(60, 40));
    EXPECT_EQ(book->size(), QSize(656, 420));
    EXPECT_GT(book->Layout().PageWidth, width);
    // The button stays in the corner.
    EXPECT_EQ(resize->geometry().bottomRight(), book->rect().bottomRight());

    book->Options().WindowResize = false;
    Drag(resize, QPoint(-60, -40));
    EXPECT_EQ(book->size(), QSize(656, 420));

    book->Options().WindowResize = true;
    QTest::keyClick(book.get(), Qt::Key_E);
    ASSERT_TRUE(book->Session().book.EditMode());
    Drag(resize, QPoint(-60, -40));
    EXPECT_EQ(book->size(), QSize(656, 420));
}

// I (or Ctrl+I, or the menu) maximises the book and lays out its pages anew at the same place
// in the novel; the same command restores it where it was, and the menu's caption says which it
// will do. Maximised, the book neither moves nor resizes from its buttons.
TEST_F(WindowControlsTest, MaximiseAndRestore) {
    auto book = Start({Novel("a.txt", 4000)});
    // Where the spread on show lies in the novel, and how far one spread goes.
    const auto Place = [&] {
        const Pagination& pages = book->Session().book.pages();
        return std::pair{double(pages.CurYe()) / pages.YeCount(), 2.0 / pages.YeCount()};
    };
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(book.get(), Qt::Key_PageDown);
    const double place = Place().first;
    const QRect normal = book->geometry();
    EXPECT_NE(MenuItem(*book, "最大化显示"), nullptr);

    QTest::keyClick(book.get(), Qt::Key_I);
    QApplication::processEvents();
    EXPECT_TRUE(book->isMaximized());
    EXPECT_EQ(book->size(), book->screen()->availableGeometry().size());
    EXPECT_EQ(book->Layout().ImageResize.left + book->Layout().ImageResize.width, book->width());
    EXPECT_NEAR(Place().first, place, Place().second);
    EXPECT_NE(MenuItem(*book, "恢复显示"), nullptr);
    EXPECT_TRUE(book->Options().MaxShow);

    const QRect maximised = book->geometry();
    Drag(Area(*book, "移动书本"), QPoint(30, 20));
    Drag(Area(*book, "改变书本大小"), QPoint(-60, -40));
    EXPECT_EQ(book->geometry(), maximised);

    QTest::keyClick(book.get(), Qt::Key_I, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(book->isMaximized());
    EXPECT_EQ(book->geometry(), normal);
    EXPECT_EQ(book->Layout().PageWidth, 246);
    EXPECT_NEAR(Place().first, place, 2 * Place().second);
    EXPECT_FALSE(book->Options().MaxShow);

    MenuItem(*book, "最大化显示")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(book->isMaximized());
}

// A book closed maximised starts maximised and keeps the size it had before for its restore.
TEST_F(WindowControlsTest, AMaximisedBookComesBackMaximised) {
    QRect normal;
    {
        auto book = Start();
        book->setGeometry(40, 30, 700, 450);
        QApplication::processEvents();
        normal = book->geometry();
        QTest::keyClick(book.get(), Qt::Key_I);
        QApplication::processEvents();
        ASSERT_TRUE(book->isMaximized());
        book->close();
    }
    EXPECT_EQ(reg.Read(MainKey, "最大化显示"), "1");
    EXPECT_EQ(reg.Read(MainKey, "窗口宽度"), "700");
    auto book = Start();
    QApplication::processEvents();
    EXPECT_TRUE(book->isMaximized());
    EXPECT_EQ(book->size(), book->screen()->availableGeometry().size());
    EXPECT_EQ(book->Layout().ImageResize.left + book->Layout().ImageResize.width, book->width());
    QTest::keyClick(book.get(), Qt::Key_I);
    QApplication::processEvents();
    EXPECT_FALSE(book->isMaximized());
    EXPECT_EQ(book->geometry(), normal);
}

// The minimise button, and the window manager's minimise, leave the book minimised where no
// tray could bring it back; "显示书本" restores it.
TEST_F(WindowControlsTest, WithoutATrayTheBookMinimises) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    auto book = Start();
    QWidget* minimise = Area(*book, "最小化");
    QTest::mouseClick(minimise, Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_TRUE(book->isMinimized());
    EXPECT_TRUE(book->isVisible());
    QAction* show = MenuItem(*book, "显示书本");
    ASSERT_NE(show, nullptr);
    show->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(book->isMinimized());

    book->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_TRUE(book->isMinimized());
    EXPECT_TRUE(book->isVisible());
}

// The tray icon is shown only where the desktop has a tray; its right click opens the book's
// menu (the editing menu while a spread is edited), its double click shows or hides the book,
// and neither acts while a dialog of the program is open.
TEST_F(WindowControlsTest, TheTrayIconOpensTheBooksMenu) {
    auto book = Start({Novel("a.txt", 400)});
    QApplication::processEvents();
    auto* tray = book->findChild<QSystemTrayIcon*>();
    ASSERT_NE(tray, nullptr);
    EXPECT_FALSE(tray->isVisible());
    EXPECT_EQ(tray->toolTip(), "青灯书屋");

    tray->activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(OpenCaptions().contains("编辑\tCtrl+E"));
    QTest::keyClick(book.get(), Qt::Key_E);
    tray->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(OpenCaptions(), (QStringList{"保存修改", "放弃修改"}));
    QTest::keyClick(book->focusWidget(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_FALSE(book->Session().book.EditMode());

    tray->activated(QSystemTrayIcon::DoubleClick);
    QApplication::processEvents();
    EXPECT_TRUE(book->isMinimized()); // hidden where a tray would show it
    tray->activated(QSystemTrayIcon::DoubleClick);
    QApplication::processEvents();
    EXPECT_FALSE(book->isMinimized());

    ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
        tray->activated(QSystemTrayIcon::DoubleClick);
        tray->activated(QSystemTrayIcon::Context);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        box->accept();
    });
    QMessageBox::information(book.get(), "提示", "a dialog of the program");
    EXPECT_FALSE(book->isMinimized());
}

} // namespace
} // namespace pageloom
