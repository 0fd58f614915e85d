/*
 * Drives the shelf window through Qt test events against a temporary data folder, and checks the
 * GBK list files it writes (tushu.ini for names and paths, images.ini for covers), the dialogs it
 * opens and the programs it starts. The fixture's Start builds a TForm1 over that folder with a
 * manual clock and, unless a starter is given, records each launch instead of running it. Tests
 * write the list files before Start when the shelf must read them, and compare the bytes on disk
 * afterwards. Slots are edited through their edit button and Form2 and covers through Form3, and
 * any message box is answered by a ModalDriver.
 */
#include "shelf/app/TForm1.h"

#include "core/text/Gbk.h"
#include "shelf/app/Covers.h"

#include "FifoTrap.h"
#include "ManualClock.h"
#include "ModalDriver.h"
#include "TempDir.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pageloom {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using shelf::TForm1;
using shelf::TForm2;
using shelf::TForm3;

class TForm1Test : public testing::Test {
protected:
    // A shelf that records the programs it starts, or with `starter` starts them.
    std::unique_ptr<TForm1> Start(ProgramStarter starter = {},
                                  std::string appDir = "/opt/pageloom/bin") {
        // A given starter replaces the recorder, and the recorder reports every start as
        // succeeded, so no test here sees a failed launch unless it passes its own starter.
        ShelfOptions options;
        options.appDir = appDir;
        options.dataDir = dir.path().string();
        options.startProgram =
            starter ? starter
                    : [this](const std::string& program, const std::vector<std::string>& args) {
                          started.push_back({program, args});
                          return true;
                      };
        auto shelf = std::make_unique<TForm1>(clock, options);
        shelf->show();
        QApplication::processEvents(); // the covers, once shown
        return shelf;
    }
    // Raw bytes, so comparisons see the GBK encoding and the CRLF breaks exactly as written.
    std::string BookList() const { return ReadFileBytes(dir.path() / "tushu.ini"); }
    std::string CoverList() const { return ReadFileBytes(dir.path() / "images.ini"); }
    // A shelf with slot `slot` filled, everything else as a reset leaves it.
    void WriteBook(int slot, const std::string& name, const std::string& path) {
        // Starts from the reset template so that every other slot is empty; the shelf stores names
        // and paths in GBK, hence the conversion of the UTF-8 literals.
        LineList books(BookListTemplate());
        books.SetLine(NameLine(slot), Utf8ToGbk(name));
        books.SetLine(PathLine(slot), Utf8ToGbk(path));
        dir.Write("tushu.ini", books.Text(BookListPositions));
        // The cover list is written too, so that Start finds both lists.
        dir.Write("images.ini", CoverListTemplate());
    }
    // Runs `action`, which must show exactly one message box; returns its text.
    static QString MessageOf(const std::function<void()>& action) {
        // Stays empty if the action shows no box.
        QString text;
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            text = box->text();
            // Closing the box with Ok lets the modal call made inside the action return.
            box->done(QMessageBox::Ok);
        });
        action();
        return text;
    }
    // "添/改" of `slot`, then the fields filled in and confirmed.
    void EditSlot(TForm1& shelf, int slot, const QString& name, const QString& path) {
        // Slots is indexed from zero and slot numbers from one, so slot 3 is Slots[2].
        QTest::mouseClick(shelf.Slots[slot - 1].EditButton, Qt::LeftButton);
        // The dialog fills its fields a moment after it shows; advancing the manual clock lets
        // that fill finish before the fields are set below.
        clock.Advance(1ms);
        shelf.Form2->Edit1->setText(name);
        shelf.Form2->Edit2->setText(path);
        // Button1 confirms the dialog.
        QTest::mouseClick(shelf.Form2->Button1, Qt::LeftButton);
    }

    // One recorded launch; defaulted equality lets EXPECT_EQ compare whole vectors of them.
    struct Started {
        std::string program;
        std::vector<std::string> args;
        bool operator==(const Started&) const = default;
        // Each argument is printed in brackets, so a failure shows where an argument that holds
        // spaces begins and ends.
        friend void PrintTo(const Started& s, std::ostream* out) {
            *out << s.program;
            for (const std::string& arg : s.args)
                *out << " [" << arg << "]";
        }
    };

    TempDir dir;
    // Timed work in the shelf, such as the dialog's delayed fill, waits for a test to call
    // Advance.
    ManualClock clock;
    std::vector<Started> started;
};

TEST_F(TForm1Test, AFirstStartShowsAnEmptyShelf) {
    const auto shelf = Start();
    EXPECT_EQ(shelf->windowTitle(), "青灯书屋 - 书架    V1.1  for 青灯书屋 V2.2");
    EXPECT_EQ(shelf->size(), QSize(691, 527));
    // A first start writes the reset templates unchanged, byte for byte.
    EXPECT_EQ(BookList(), BookListTemplate());
    EXPECT_EQ(CoverList(), CoverListTemplate());
    for (const TForm1::Slot& slot : shelf->Slots) {
        EXPECT_EQ(slot.Label->text(), ""); // the names of the list, empty
        EXPECT_EQ(slot.Image->size(), QSize(CoverWidth, CoverHeight));
    }
    // Slots[7] is slot 8; its cover's frame sits at a fixed place in the window.
    EXPECT_EQ(shelf->Slots[7].Image->parentWidget()->geometry(), QRect(288, 200, 113, 145));
}

TEST_F(TForm1Test, AddingToSlotThreeWritesItsTwoLines) {
    const auto shelf = Start();
    EditSlot(*shelf, 3, "射雕英雄传", "/书/射雕 英雄传.txt");
    EXPECT_FALSE(shelf->Form2->isVisible());
    EXPECT_EQ(shelf->Slots[2].Label->text(), "射雕英雄传");
    LineList expected(BookListTemplate());
    expected.SetLine(7, Utf8ToGbk("射雕英雄传"));
    expected.SetLine(8, Utf8ToGbk("/书/射雕 英雄传.txt"));
    EXPECT_EQ(BookList(), expected.Text(BookListPositions));
}

TEST_F(TForm1Test, AnEmptyNameClearsTheSlotWhateverThePathSays) {
    WriteBook(2, "天龙八部", "/书/天龙八部.txt");
    const auto shelf = Start();
    EXPECT_EQ(shelf->Slots[1].Label->text(), "天龙八部");
    EditSlot(*shelf, 2, "", "/书/天龙八部😀.txt"); // a path not stored need not be storable
    // The cleared slot shows the design caption, trailing spaces included.
    EXPECT_EQ(shelf->Slots[1].Label->text(), "未添加    ");
    // A rewrite holds every position, so it is compared with the template as LineList writes it
    // back, not with the template's own bytes, which lack the last position.
    EXPECT_EQ(BookList(), LineList(BookListTemplate()).Text(BookListPositions));
}

TEST_F(TForm1Test, ANameWithoutAPathAsksForThePathAndSavesNothing) {
    WriteBook(1, "笑傲江湖", "/书/笑傲江湖.txt");
    const std::string before = BookList();
    const auto shelf = Start();
    EXPECT_EQ(MessageOf([&] { EditSlot(*shelf, 1, "新名", ""); }), "请输入路径。");
    // The edit is refused before anything is written: the dialog closes, the file keeps its bytes
    // and the label keeps the old name.
    EXPECT_FALSE(shelf->Form2->isVisible());
    EXPECT_EQ(BookList(), before);
    EXPECT_EQ(shelf->Slots[0].Label->text(), "笑傲江湖");
}

// The fields are filled a moment after the dialog shows, from the slot it was opened for; a
// dialog opened again while it shows keeps them empty.
TEST_F(TForm1Test, TheDialogFillsItsFieldsOnlyWhenItWasHidden) {
    WriteBook(1, "甲", "/书/甲.txt");
    const auto shelf = Start();
    TForm2& dialog = *shelf->Form2;
    QTest::mouseClick(shelf->Slots[0].EditButton, Qt::LeftButton);
    // Right after the click the fields are still empty.
    EXPECT_EQ(dialog.Edit1->text(), "");
    clock.Advance(1ms);
    EXPECT_EQ(dialog.Edit1->text(), "甲");
    EXPECT_EQ(dialog.Edit2->text(), "/书/甲.txt");

    // Slots[4] is slot 5; the dialog is still showing, so its name and path stay empty, yet Edit3
    // takes the new slot number.
    QTest::mouseClick(shelf->Slots[4].EditButton, Qt::LeftButton);
    clock.Advance(10ms);
    EXPECT_EQ(dialog.Edit1->text(), "");
    EXPECT_EQ(dialog.Edit3->text(), "5");
    dialog.Edit1->setText("乙");
    dialog.Edit2->setText("/书/乙.txt");
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    // The save goes to the slot the dialog was last opened for, and slot 1 is left as it was.
    EXPECT_EQ(LineList(BookList()).Line(NameLine(5)), Utf8ToGbk("乙"));
    EXPECT_EQ(LineList(BookList()).Line(NameLine(1)), Utf8ToGbk("甲"));
}

TEST_F(TForm1Test, APathGbkCannotHoldIsRefused) {
    const auto shelf = Start();
    // The emoji has no GBK code, so this path cannot be stored.
    const QString text = MessageOf([&] { EditSlot(*shelf, 1, "书", "/书/😀.txt"); });
    EXPECT_TRUE(text.contains("/书/😀.txt")) << text.toStdString();
    // The dialog stays open so the path can be corrected, and the file is still the template that
    // the first start wrote.
    EXPECT_TRUE(shelf->Form2->isVisible());
    EXPECT_EQ(BookList(), BookListTemplate());
}

// The path follows "--", so that the reader takes a path that begins with "-" for a path.
TEST_F(TForm1Test, ReadingStartsTheReaderWithTheStoredPathAsOneArgument) {
    WriteBook(4, "鹿鼎记", "/书/鹿鼎 记.txt");
    const auto shelf = Start();
    // Slot 1 is empty: a message, and no program started.
    EXPECT_EQ(MessageOf([&] { QTest::mouseClick(shelf->Slots[0].ReadButton, Qt::LeftButton); }),
              "未添加小说。");
    EXPECT_TRUE(started.empty());
    QTest::mouseClick(shelf->Slots[3].ReadButton, Qt::LeftButton);
    // The reader is appDir joined with book, and the path with its space is one argument after --.
    EXPECT_EQ(started,
              (std::vector<Started>{{"/opt/pageloom/bin/book", {"--", "/书/鹿鼎 记.txt"}}}));
    // The shelf stays open while the reader runs.
    EXPECT_TRUE(shelf->isVisible());
    // A path that looks like an option still follows --, so the reader takes it as a path.
    EditSlot(*shelf, 5, "帮助", "--help");
    QTest::mouseClick(shelf->Slots[4].ReadButton, Qt::LeftButton);
    EXPECT_EQ(started.back(), (Started{"/opt/pageloom/bin/book", {"--", "--help"}}));
}

// A stand-in reader in the shelf's folder receives "--" and the path as one argument.
TEST_F(TForm1Test, TheReaderBesideTheShelfIsReallyStarted) {
    const fs::path bin = dir.path() / "bin";
    fs::create_directory(bin);
    const fs::path book = bin / "book";
    // The script writes its argument count and then each argument, each followed by |, to a
    // temporary file and then renames it, so the test only ever finds a complete output file.
    std::ofstream(book) << "#!/bin/sh\n"
                           "printf '%s|' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    fs::permissions(book, fs::perms::owner_all);
    WriteBook(1, "书", "/书/一 二.txt");
    // StartDetached really launches the program, and appDir points at the script's folder.
    const auto shelf = Start(StartDetached, bin.string());
    QTest::mouseClick(shelf->Slots[0].ReadButton, Qt::LeftButton);
    const fs::path out = bin / "book.out";
    // The launch is detached, so the test polls for the output for up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(out); }, 10000));
    // Two arguments: -- and the path, its space kept inside one argument.
    EXPECT_EQ(ReadFileBytes(out), "2|--|/书/一 二.txt|");
}

// A cover that cannot be shown is named in a box, and the covers after it still come.
TEST_F(TForm1Test, ABadCoverIsReportedAndLaterCoversStillLoad) {
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    const std::string good = (dir.path() / "封面.bmp").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(good)));
    LineList covers(CoverListTemplate());
    // Slot 2's cover names a file that does not exist; slot 9's names the 40×50 picture saved
    // above.
    covers.SetLine(CoverLine(2), Utf8ToGbk((dir.path() / "没有.bmp").string()));
    covers.SetLine(CoverLine(9), Utf8ToGbk(good));
    dir.Write("images.ini", covers.Text(CoverListPositions));
    dir.Write("tushu.ini", BookListTemplate());
    std::unique_ptr<TForm1> shelf;
    // The box appears while the shelf starts, so Start itself runs inside MessageOf.
    const QString text = MessageOf([&] { shelf = Start(); });
    EXPECT_TRUE(text.contains(QString::fromStdString((dir.path() / "没有.bmp").string())))
        << text.toStdString();
    EXPECT_EQ(shelf->Slots[1].Image->size(), QSize(CoverWidth, CoverHeight)); // the built-in
    // The loaded picture keeps its own size rather than the size of the built-in cover.
    EXPECT_EQ(shelf->Slots[8].Image->size(), QSize(40, 50));
}

TEST_F(TForm1Test, ACoverChangeIsWrittenAndShownAtTheNextStart) {
    const auto shelf = Start();
    // Slots[5] is slot 6; a double click on its cover opens Form3 with the slot number in Edit2.
    QTest::mouseDClick(shelf->Slots[5].Image, Qt::LeftButton);
    TForm3& dialog = *shelf->Form3;
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Edit2->text(), "6");
    dialog.Edit1->setText("/图/六.emf");
    EXPECT_EQ(MessageOf([&] { QTest::mouseClick(dialog.Button1, Qt::LeftButton); }),
              "更换成功。重启程序后生效");
    EXPECT_FALSE(dialog.isVisible());
    LineList expected(CoverListTemplate());
    expected.SetLine(CoverLine(6), Utf8ToGbk("/图/六.emf"));
    EXPECT_EQ(CoverList(), expected.Text(CoverListPositions));
    // The new picture is not loaded now: slot 6 still has the size of the built-in cover.
    EXPECT_EQ(shelf->Slots[5].Image->size(), QSize(CoverWidth, CoverHeight));
}

// Without a book list the names keep their design caption and no slot can be read; the
// first edit writes a whole list.
TEST_F(TForm1Test, AMissingBookListIsReportedAndTheShelfStaysUsable) {
    // Only the cover list exists, so the start reports the missing book list.
    dir.Write("images.ini", CoverListTemplate());
    std::unique_ptr<TForm1> shelf;
    const QString text = MessageOf([&] { shelf = Start(); });
    EXPECT_TRUE(text.contains("tushu.ini")) << text.toStdString();
    EXPECT_EQ(shelf->Slots[0].Label->text(), "未添加    ");
    EXPECT_EQ(MessageOf([&] { QTest::mouseClick(shelf->Slots[0].ReadButton, Qt::LeftButton); }),
              "未添加小说。");
    // Slot 15's path is the last position, 3·14+2 = 44, so the list written here must hold all
    // BookListPositions lines.
    EditSlot(*shelf, 15, "末", "/末.txt");
    const LineList written(BookList());
    EXPECT_EQ(written.Count(), BookListPositions);
    EXPECT_EQ(written.Line(44), Utf8ToGbk("/末.txt"));
}

// Names and cover paths are shown as the characters they are: no bold, and no picture loaded
// from a file, which for a FIFO would block the start for good.
TEST_F(TForm1Test, NamesAndCoverPathsArePlainText) {
    // The tags below point at this FIFO, and a label that read them as rich text would try to load
    // it as a picture.
    const FifoTrap fifo(dir.path());
    const std::string picture = "<img src=\"" + fifo.path() + "\">";
    WriteBook(1, "<b>x</b>", "/书/x.txt");
    LineList books(ReadFileBytes(dir.path() / "tushu.ini"));
    books.SetLine(NameLine(2), picture);
    books.SetLine(PathLine(2), "/书/y.txt");
    dir.Write("tushu.ini", books.Text(BookListPositions));
    LineList covers(CoverListTemplate());
    // Slot 3's cover path is the same tag; loading it fails, and the box must quote the tag as it
    // stands.
    covers.SetLine(CoverLine(3), picture);
    dir.Write("images.ini", covers.Text(CoverListPositions));
    std::unique_ptr<TForm1> shelf;
    const QString text = MessageOf([&] {
        shelf = Start();
        // repaint paints at once, so any text that would load a picture does so before the checks
        // below.
        shelf->repaint();
    });
    EXPECT_TRUE(text.contains(QString::fromStdString(picture))) << text.toStdString();
    for (int slot : {1, 2})
        EXPECT_EQ(shelf->Slots[slot - 1].Label->textFormat(), Qt::PlainText) << slot;
    EXPECT_EQ(shelf->Slots[0].Label->text(), "<b>x</b>");
    EXPECT_EQ(shelf->Slots[1].Label->text(), QString::fromStdString(picture));
    // A name typed into the dialog must be shown as plain text too, like one read from the list.
    EditSlot(*shelf, 4, QString::fromStdString(picture), "/书/z.txt");
    shelf->repaint();
    EXPECT_FALSE(fifo.Sprung());
}

// Each cover is a button named after its slot and book, its press changes the picture as a
// double click does; the slot's buttons say whose they are.
TEST_F(TForm1Test, CoversAndButtonsAreNamedForAssistiveTechnology) {
    WriteBook(3, "射雕英雄传", "/书/射雕.txt");
    const auto shelf = Start();
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    const TForm1::Slot& third = shelf->Slots[2];
    QAccessibleInterface* cover = QAccessible::queryAccessibleInterface(third.Image);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->role(), QAccessible::Button);
    // Each name is 封面, the slot number, a full-width colon and the book's name; an empty slot
    // reads 空.
    EXPECT_EQ(cover->text(QAccessible::Name), "封面 3：射雕英雄传");
    EXPECT_EQ(name(third.EditButton), "添/改 3：射雕英雄传");
    EXPECT_EQ(name(third.ReadButton), "阅读 3：射雕英雄传");
    EXPECT_EQ(name(shelf->Slots[14].Image), "封面 15：空");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(shelf->Slots[14].Image)->role(),
              QAccessible::Button);

    // The names follow an edit without a restart.
    EditSlot(*shelf, 3, "神雕侠侣", "/书/神雕.txt");
    EXPECT_EQ(cover->text(QAccessible::Name), "封面 3：神雕侠侣");
    EXPECT_EQ(name(third.ReadButton), "阅读 3：神雕侠侣");
    EditSlot(*shelf, 3, "", "");
    EXPECT_EQ(cover->text(QAccessible::Name), "封面 3：空");

    QAccessibleActionInterface* actions = cover->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Pressing the cover opens Form3 for slot 3, as a double click does.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(shelf->Form3->isVisible());
    EXPECT_EQ(shelf->Form3->Edit2->text(), "3");
}

TEST_F(TForm1Test, ResetAsksThenEmptiesTheShelfAndStartsAFreshOne) {
    WriteBook(1, "甲", "/甲.txt");
    // A cover list of only a few lines, so that its replacement by the full template shows.
    dir.Write("images.ini", "[book1]\r\n\r\n[book2]");
    const std::string books = BookList();
    const auto shelf = Start();
    // The driver lives for one click only, so each call answers exactly the box that this click
    // raises.
    auto answer = [&](QMessageBox::StandardButton button) {
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "警告告");
            box->done(button);
        });
        QTest::mouseClick(shelf->Button31, Qt::LeftButton);
    };
    // Cancel changes no file and starts nothing.
    answer(QMessageBox::Cancel);
    EXPECT_EQ(BookList(), books);
    EXPECT_TRUE(started.empty());
    answer(QMessageBox::Ok);
    EXPECT_EQ(BookList(), BookListTemplate());
    EXPECT_EQ(CoverList(), CoverListTemplate());
    // Ok rewrites both lists and starts a new shelf from appDir with no arguments, and this shelf
    // hides.
    EXPECT_EQ(started, (std::vector<Started>{{"/opt/pageloom/bin/shelf", {}}}));
    EXPECT_FALSE(shelf->isVisible());
}

} // namespace
} // namespace pageloom
