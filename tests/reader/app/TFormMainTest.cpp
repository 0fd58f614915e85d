/*
 * Drives a started book window through keys, clicks, resizing and restarts, and checks what it
 * shows, where it keeps its state and what it writes to the settings and to the reader-location
 * file. Each test gets its book from the fixture's Start, which reads the fixture's registry and
 * the files passed to it. Closing the book writes its state back, so a later Start in the same
 * test sees that state. Spread positions are read through CurYe, the number of the left page,
 * which every expected value here keeps odd.
 */
#include "reader/app/TFormMain.h"

#include "platform/SettingsRegistry.h"
#include "reader/engine/session/RegistryLayout.h"
#include "reader/navigation/TFormInputYe.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace pageloom {
namespace {

using TFormMainTest = BookFixture;

TEST_F(TFormMainTest, FirstStartShowsTheReadmeOnPagesOneAndTwo) {
    // A temporary copy of the location file, as a killed write would leave it, must be gone once
    // the book has started.
    const std::string leftover = dir.Write("qdswml.ini.Ab3xZ9", "what a killed write left");
    auto book = Start();
    EXPECT_EQ(book->PageLines(1).value(0), "青灯书屋");
    EXPECT_EQ(book->PageNumber(1), "第1页");
    EXPECT_EQ(book->PageNumber(2), "第2页");
    // The default window size, from which the page width below is derived.
    EXPECT_EQ(book->size(), QSize(596, 380));
    EXPECT_EQ(book->Layout().PageWidth, 246); // Trunc(596 / 556 * 230)
    // The reader says where it lives.
    EXPECT_EQ(ReadFileBytes(dir.path() / "qdswml.ini"), dir.path().string() + "/\r\n");
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

// Each start says where the reader lives, but writes only when that changed, as a write waits
// for the disk.
TEST_F(TFormMainTest, TheReaderLocationIsWrittenOnlyWhenItChanged) {
    const std::filesystem::path location = dir.path() / "qdswml.ini";
    const std::string expected = dir.path().string() + "/\r\n";
    Start();
    // Backdating the file by two hours means any rewrite by the second start would show as a newer
    // time.
    std::filesystem::last_write_time(location, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(2));
    const auto written = std::filesystem::last_write_time(location);
    Start();
    EXPECT_EQ(std::filesystem::last_write_time(location), written);
    EXPECT_EQ(ReadFileBytes(location), expected);

    // Another directory, the right text with one character more, and an empty file each differ
    // from the expected text, so each start must write it again.
    for (const std::string& other :
         {std::string("/elsewhere/\r\n"), expected + "x", std::string()}) {
        dir.Write("qdswml.ini", other);
        Start();
        EXPECT_EQ(ReadFileBytes(location), expected) << other;
    }
}

TEST_F(TFormMainTest, KeysTurnPages) {
    auto book = Start({Novel("a.txt", 400)});
    // End lands on the left page of the final spread: last itself when last is odd, last - 1
    // otherwise, e.g. 21 gives 21 and 20 gives 19.
    const int last = book->Session().book.pages().YeCount();
    ASSERT_GT(last, 12);
    // Each step moves one spread of two pages. Keypad plus leaves the spread as it is, and
    // Backspace returns to where the book was before the last jump, so after End it goes back to 3
    // and then to the end again.
    struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int curYe;
    } steps[] = {
        {Qt::Key_Space, {}, 3},
        {Qt::Key_PageDown, {}, 5},
        {Qt::Key_Right, {}, 7},
        {Qt::Key_Equal, {}, 9},
        {Qt::Key_Left, {}, 7},
        {Qt::Key_Minus, {}, 5},
        {Qt::Key_Plus, Qt::KeypadModifier, 5},
        {Qt::Key_Up, {}, 3},
        {Qt::Key_Down, {}, 5},
        {Qt::Key_PageUp, {}, 3},
        {Qt::Key_End, {}, last % 2 ? last : last - 1},
        {Qt::Key_Backspace, {}, 3},
        {Qt::Key_Backspace, {}, last % 2 ? last : last - 1},
        {Qt::Key_Home, {}, 1},
        {Qt::Key_Space, Qt::ShiftModifier, 3},
    };
    for (auto step : steps) {
        QTest::keyClick(book.get(), step.key, step.modifiers);
        EXPECT_EQ(CurYe(*book), step.curYe) << QKeySequence(step.key).toString().toStdString();
    }
}

TEST_F(TFormMainTest, UnderlineKeysWalkTheGuideAndTurnAtTheEnd) {
    auto book = Start({Novel("a.txt", 400)});
    QTest::keyClick(book.get(), Qt::Key_U); // "显示下划线"
    ASSERT_TRUE(book->Options().switches.UnderLine);
    const int lines = book->Session().book.pages().PageLines();
    for (int i = 1; i < 2 * lines; ++i)
        QTest::keyClick(book.get(), Qt::Key_Down);
    EXPECT_EQ(CurYe(*book), 1);
    EXPECT_TRUE(book->Guide().onRightPage);
    EXPECT_EQ(book->Guide().line, lines);
    QTest::keyClick(book.get(), Qt::Key_Down);
    EXPECT_EQ(CurYe(*book), 3);
    EXPECT_FALSE(book->Guide().onRightPage);
    EXPECT_EQ(book->Guide().line, 1);
}

TEST_F(TFormMainTest, DigitsOpenRecentEntries) {
    std::vector<std::string> files;
    for (int i = 1; i <= 12; ++i)
        files.push_back(Novel("n" + std::to_string(i) + ".txt", 3));
    auto book = Start(files); // the first argument ends on top
    ASSERT_EQ(book->Session().recent.Count(), 12);

    // Entries are numbered from the top, so 1 then 2 read as entry 12, files[11], which opens at
    // once without the pause that the single digit below waits for.
    QTest::keyClick(book.get(), Qt::Key_1);
    QTest::keyClick(book.get(), Qt::Key_2);
    EXPECT_EQ(book->Session().book.CurFileName(), files[11]);

    // A single 3 waits 600 ms for a second digit: at 599 ms the book is unchanged, and one
    // millisecond later entry 3, files[2], opens.
    QTest::keyClick(book.get(), Qt::Key_3, Qt::KeypadModifier);
    clock.Advance(std::chrono::milliseconds(599));
    EXPECT_EQ(book->Session().book.CurFileName(), files[11]);
    clock.Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(book->Session().book.CurFileName(), files[2]);

    // 0 names no entry, so nothing opens even after the full pause.
    QTest::keyClick(book.get(), Qt::Key_0);
    clock.Advance(std::chrono::milliseconds(600));
    EXPECT_EQ(book->Session().book.CurFileName(), files[2]);
}

TEST_F(TFormMainTest, GoToPageBoxClampsToTheLastSpread) {
    auto book = Start({Novel("a.txt", 400)});
    const int last = book->Session().book.pages().YeCount();
    // The box is given a page far beyond the end; the book lands on the left page of the final
    // spread instead.
    ModalDriver<TFormInputYe> driver([](TFormInputYe* box) {
        box->EditInputYe->setText("99999");
        QTest::keyClick(box->EditInputYe, Qt::Key_Return);
    });
    QTest::keyClick(book.get(), Qt::Key_Y);
    EXPECT_EQ(CurYe(*book), last % 2 ? last : last - 1);
}

TEST_F(TFormMainTest, ResizeStopsAtTheSmallestBook) {
    auto book = Start();
    // A size below the minimum is raised to 126 by 79, and the options keep the size the window
    // really has, not the size that was asked for.
    book->resize(50, 20);
    QApplication::processEvents();
    EXPECT_EQ(book->size(), QSize(126, 79));
    EXPECT_EQ(book->Options().window.width, 126);
    EXPECT_EQ(book->Options().window.height, 79);
}

TEST_F(TFormMainTest, PageNumbersFollowTheirPositionCodes) {
    auto book = Start({Novel("a.txt", 400)});
    const int W = book->width(), H = book->height();
    // Defaults "12" and "32": lower left of the left page, lower right of the right page.
    QPoint left = book->PageNumberPlace(1), right = book->PageNumberPlace(2);
    EXPECT_LT(left.x(), W / 6);
    EXPECT_GT(left.y(), H * 9 / 10);
    EXPECT_GT(right.x(), W * 5 / 6);
    EXPECT_GT(right.y(), H * 9 / 10);
    // "21" on both: at the top, centred on each half.
    book->Options().Ye1Position = "21";
    book->Options().Ye2Position = "21";
    const int w = QFontMetrics(book->font()).horizontalAdvance(book->PageNumber(1));
    left = book->PageNumberPlace(1);
    right = book->PageNumberPlace(2);
    EXPECT_LT(left.y(), H / 10);
    // The centre of each number must lie within one number width of the centre that the test works
    // out for its half.
    EXPECT_NEAR(left.x() + w / 2, (W / 2 - 13) / 2 + 13, w);
    EXPECT_NEAR(right.x() + w / 2, (W / 2 - 13) / 2 + W / 2, w);
}

TEST_F(TFormMainTest, TheRightNumberIsMissingOnAnOddLastPage) {
    // Three pages: two full ones and a line more, however many lines the face fits on a page.
    const int lines = Start({Novel("probe.txt", 1)})->Session().book.pages().PageLines();
    auto book = Start({Novel("a.txt", 2 * lines + 1)});
    const int count = book->Session().book.pages().YeCount();
    ASSERT_EQ(count, 3);
    // End shows spread 3: page 3 on the left and nothing on the right.
    QTest::keyClick(book.get(), Qt::Key_End);
    EXPECT_EQ(book->PageNumber(1), QString("第%1页").arg(count));
    EXPECT_EQ(book->PageNumber(2), "");
}

TEST_F(TFormMainTest, ClicksOnThePagesTurnThemAndADragDoesNot) {
    auto book = Start({Novel("a.txt", 400)});
    const Rect right = book->Layout().LabelPage2();
    const Rect left = book->Layout().LabelPage1();
    // A click on the right page turns forward one spread, and a click on the left page turns back
    // one.
    QTest::mouseClick(book.get(), Qt::LeftButton, {}, QPoint(right.left + 20, right.top + 20));
    EXPECT_EQ(CurYe(*book), 3);
    QTest::mouseClick(book.get(), Qt::LeftButton, {}, QPoint(left.left + 20, left.top + 20));
    EXPECT_EQ(CurYe(*book), 1);

    // A press, a one-pixel move with the button held and a release count as a drag, so the spread
    // stays.
    QTest::mousePress(book.get(), Qt::LeftButton, {}, QPoint(right.left + 20, right.top + 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(right.left + 21, right.top + 20),
                     book->mapToGlobal(QPointF(right.left + 21, right.top + 20)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(book.get(), &move);
    QTest::mouseRelease(book.get(), Qt::LeftButton, {}, QPoint(right.left + 21, right.top + 20));
    EXPECT_EQ(CurYe(*book), 1);

    // With page-click turning off, the same click leaves the spread alone.
    book->Options().PageClickTurn = false;
    QTest::mouseClick(book.get(), Qt::LeftButton, {}, QPoint(right.left + 20, right.top + 20));
    EXPECT_EQ(CurYe(*book), 1);
}

TEST_F(TFormMainTest, ProcessingSwitchesFlipByShortcut) {
    auto book = Start({dir.Write("big5.txt", "\xB0\xEA\xA4\x40\r\n")});
    // Ctrl+B flips the BIG5 switch on and redraws the pages; the second press flips it off again.
    QTest::keyClick(book.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(book->Options().switches.BIG5);
    EXPECT_EQ(book->PageLines(1).value(0), "国一"); // shown converted to GB
    QTest::keyClick(book.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(book->Options().switches.BIG5);
}

TEST_F(TFormMainTest, CloseAndStartAgainComesBackOnTheSameDocumentAndPage) {
    const std::string novel = Novel("a.txt", 400);
    {
        auto book = Start({novel});
        book->resize(700, 450);
        QApplication::processEvents();
        // End then PageUp leaves the book one spread before the end, a page above 1 that the
        // restart must restore.
        QTest::keyClick(book.get(), Qt::Key_End);
        QTest::keyClick(book.get(), Qt::Key_PageUp);
        book->close();
    }
    // Closing wrote the file, the width and the page to the registry, and a start without
    // arguments reads them back.
    EXPECT_EQ(reg.Read(FileKey, "上次关闭文件"), novel);
    EXPECT_EQ(reg.Read(MainKey, "窗口宽度"), "700");
    auto again = Start();
    EXPECT_EQ(again->Session().book.CurFileName(), novel);
    EXPECT_EQ(again->size(), QSize(700, 450));
    EXPECT_EQ(std::to_string(CurYe(*again)), reg.Read(FileKey, "上次关闭文件页码"));
    EXPECT_GT(CurYe(*again), 1);
}

TEST_F(TFormMainTest, TheSettingsFileOfARealStartIsReadable) {
    const std::string file = (dir.path() / "registry.reg").string();
    {
        // A SettingsRegistry backed by a text file replaces the fixture's registry, so what close
        // writes can be read back as text.
        SettingsRegistry settings(file);
        auto book = Start({}, &settings);
        book->close();
    }
    const std::string text = ReadFileBytes(file);
    // The file holds registry-style section headers and quoted name and value pairs, each line
    // ending in a bare LF.
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom]\n"), std::string::npos);
    EXPECT_NE(text.find("\"窗口宽度\"=\"596\"\n"), std::string::npos);
    EXPECT_NE(text.find("\"自动转换为GB/BIG5码\"=\"1\"\n"), std::string::npos);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\File]\n"),
              std::string::npos);
}

// Sizes and distances that would make pages of millions of lines and overflow every paint:
// the book starts at its default size, draws its guide, and keeps the stored values as they
// are until it saves its own.
TEST_F(TFormMainTest, HostileSizesInTheSettingsStartAtTheDefaults) {
    reg.Write(MainKey, RegisteredValue, RegisteredMark);
    const std::pair<const char*, const char*> hostile[] = {
        {"窗口高度", "2000000000"},   {"窗口宽度", "2147483647"},    {"下划线距离", "2147483647"},
        {"下划线宽度", "2147483647"}, {"窗口左位置", "-2147483648"}, {"下划线标志", "1"},
    };
    for (auto [name, text] : hostile)
        reg.Write(MainKey, name, text);
    reg.Write(FontKey, "页面字体大小", "2147483647");

    // The timing covers both the start and a full grab of the window.
    const auto started = std::chrono::steady_clock::now();
    auto book = Start({Novel("a.txt", 400)});
    const QImage painted = book->grab().toImage();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

    // Each stored size is rejected, so the default 596 by 380 and a page width of 246 are used;
    // more than four pages show that the stored page font size was rejected too.
    EXPECT_EQ(book->size(), QSize(596, 380));
    EXPECT_EQ(painted.size(), QSize(596, 380));
    EXPECT_EQ(book->Layout().PageWidth, 246);
    EXPECT_GT(book->Session().book.pages().YeCount(), 4);
    const Settings defaults;
    EXPECT_EQ(book->Options().UnderLineDistance, defaults.UnderLineDistance);
    EXPECT_EQ(book->Options().PageFont.size, defaults.PageFont.size);
    // Reading must leave every stored value exactly as it was.
    for (auto [name, text] : hostile)
        EXPECT_EQ(reg.Read(MainKey, name), text) << "reading rewrote " << name;

    // Closing saves the values the book really used, so the stored height becomes 380 and the
    // distance becomes 0.
    book->close();
    EXPECT_EQ(reg.Read(MainKey, "窗口高度"), "380");
    EXPECT_EQ(reg.Read(MainKey, "下划线距离"), "0");
}

// Without a tray a hidden book could never come back: every way of hiding minimises it, and
// the same command shows it again.
TEST_F(TFormMainTest, HidingWithoutATrayMinimises) {
    // The test needs an environment without a system tray and stops here otherwise.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    const struct {
        const char* how;
        std::function<void(TFormMain&)> hide;
    } ways[] = {
        {"Esc", [](TFormMain& book) { QTest::keyClick(&book, Qt::Key_Escape); }},
        {"N", [](TFormMain& book) { QTest::keyClick(&book, Qt::Key_N); }},
        {"Ctrl+N", [](TFormMain& book) { QTest::keyClick(&book, Qt::Key_N, Qt::ControlModifier); }},
        {"隐藏书本",
         [&](TFormMain& book) {
             QAction* item = MenuItem(book, "隐藏书本");
             ASSERT_NE(item, nullptr);
             item->trigger();
         }},
    };
    // Each way gets a fresh book; after hiding, the menu offers 显示书本, which must restore the
    // window.
    for (const auto& way : ways) {
        auto book = Start();
        way.hide(*book);
        // Lets the change of window state arrive before it is checked.
        QApplication::processEvents();
        EXPECT_TRUE(book->isMinimized()) << way.how;
        EXPECT_TRUE(book->isVisible()) << way.how;
        EXPECT_NE(MenuItem(*book, "显示书本"), nullptr) << way.how;

        QAction* show = MenuItem(*book, "显示书本");
        ASSERT_NE(show, nullptr) << way.how;
        show->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(book->isMinimized()) << way.how;
        EXPECT_TRUE(book->isVisible()) << way.how;
    }
}

} // namespace
} // namespace pageloom
