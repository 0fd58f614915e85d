/*
 * Tests the setup dialog in two ways. The first is directly, over Settings and ApplyFlags that the
 * test owns and then inspects. The second is through a running book, where the S key opens the
 * dialog and a ModalDriver makes changes and presses OK. They cover refusing fields that are not
 * numbers, check boxes that depend on others, the GB/BIG5 switch, restoring defaults and
 * cancelling, and which changes force a new pagination. They also cover themes that are saved to a
 * registry file and survive a restart, a missing background picture at start, and a window pulled
 * back onto a screen.
 */
#include "reader/setup/TFormSetup.h"

#include "platform/SettingsRegistry.h"
#include "reader/engine/session/RegistryLayout.h"
#include "reader/setup/Themes.h"

#include "BookFixture.h"
#include "ModalDriver.h"
#include "WidgetClicks.h"

#include <QFontDialog>
#include <QImage>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace pageloom {
namespace {

class SetupDialogTest : public testing::Test {
protected:
    TFormSetup& Open() {
        // The test's settings and flags are handed to the dialog, and the expectations read them
        // after OK or Cancel.
        form = std::make_unique<TFormSetup>(nullptr, settings, SetupFacts{}, flags, "/app");
        form->show();
        return *form;
    }

    Settings settings;
    ApplyFlags flags;
    std::unique_ptr<TFormSetup> form;
};

TEST_F(SetupDialogTest, ANonNumberKeepsTheDialogOpenOnItsFieldAndChangesNothing) {
    TFormSetup& setup = Open();
    // Page 3 is shown first, so the check below proves that a bad field brings the dialog back to
    // page 0, where the width field lives.
    setup.PageControl1->setCurrentIndex(3);
    setup.EditBookLeft->setText("-20"); // negative numbers are numbers
    setup.EditBookWidth->setText("abc");
    setup.CheckBoxShowTime->setChecked(true);
    QTest::mouseClick(setup.BtnOk, Qt::LeftButton);
    EXPECT_TRUE(setup.isVisible());
    EXPECT_EQ(setup.PageControl1->currentIndex(), 0);
    EXPECT_EQ(setup.focusWidget(), setup.EditBookWidth);
    EXPECT_EQ(setup.EditBookWidth->selectedText(), "abc");
    // Even the valid left value of -20 is not stored while any field fails.
    EXPECT_EQ(settings.window.left, Settings{}.window.left);
    EXPECT_FALSE(settings.ShowTime);

    setup.EditBookWidth->setText("700");
    // An empty auto value is refused as well, and it sends the dialog to page 1. "0" is then
    // accepted.
    setup.EditAutoVal->setText("");
    QTest::mouseClick(setup.BtnOk, Qt::LeftButton);
    EXPECT_EQ(setup.PageControl1->currentIndex(), 1);
    setup.EditAutoVal->setText("0");
    QTest::mouseClick(setup.BtnOk, Qt::LeftButton);
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    EXPECT_EQ(settings.window.left, -20);
    EXPECT_EQ(settings.window.width, 700);
    EXPECT_TRUE(settings.ShowTime);
}

TEST_F(SetupDialogTest, DependentBoxesFollowTheirSwitches) {
    TFormSetup& setup = Open();
    setup.PageControl1->setCurrentIndex(1);
    // Unchecking CheckBoxMove must both disable and uncheck PageMove. Checking it again enables
    // PageMove but leaves it unchecked.
    ASSERT_TRUE(setup.CheckBoxPageMove->isChecked());
    ClickCheckBox(setup.CheckBoxMove);
    EXPECT_FALSE(setup.CheckBoxPageMove->isEnabled());
    EXPECT_FALSE(setup.CheckBoxPageMove->isChecked());
    ClickCheckBox(setup.CheckBoxMove);
    EXPECT_TRUE(setup.CheckBoxPageMove->isEnabled());
    // EditAutoVal is expected to stay disabled until CheckBoxAutoPageMove is checked.
    EXPECT_FALSE(setup.EditAutoVal->isEnabled());
    ClickCheckBox(setup.CheckBoxAutoPageMove);
    EXPECT_TRUE(setup.EditAutoVal->isEnabled());
    // Toggling these boxes must not ask for the document to be processed again.
    EXPECT_FALSE(flags.processing);
}

// Two clicks bring the switch back, but the document is processed again all the same.
TEST_F(SetupDialogTest, TheGbBig5SwitchFlipsAndMarksProcessing) {
    TFormSetup& setup = Open();
    setup.PageControl1->setCurrentIndex(3);
    EXPECT_EQ(setup.CheckBoxAutoGB->text(), "自动转换为GB码");
    // The caption follows the checked state, naming the conversion that the box will perform.
    ClickCheckBox(setup.CheckBoxAutoGB);
    EXPECT_TRUE(setup.CheckBoxAutoGB->isChecked());
    EXPECT_EQ(setup.CheckBoxAutoGB->text(), "自动转换为BIG5码");
    ClickCheckBox(setup.CheckBoxAutoGB);
    EXPECT_EQ(setup.CheckBoxAutoGB->text(), "自动转换为GB码");
    QTest::mouseClick(setup.BtnOk, Qt::LeftButton);
    EXPECT_TRUE(settings.switches.AutoToGB);
    EXPECT_TRUE(flags.processing);
    // The conversion switch marks processing but not a new page layout.
    EXPECT_FALSE(flags.page);
}

TEST_F(SetupDialogTest, DefaultsAreAskedForAndCancelClearsTheFlags) {
    TFormSetup& setup = Open();
    {
        ModalDriver<QMessageBox> driver([](QMessageBox* box) {
            EXPECT_EQ(box->text(), "恢复为默认设置？");
            // Answering Ok to the confirmation ends the dialog with the Defaults result instead of
            // Accepted.
            box->done(QMessageBox::Ok);
        });
        QTest::mouseClick(setup.BtnDefault, Qt::LeftButton);
    }
    EXPECT_EQ(setup.result(), TFormSetup::Defaults);
    // Open replaces the form held in the unique_ptr, so the first dialog is destroyed here.
    TFormSetup& again = Open();
    again.Ye1.Before->setEditText("【");
    // Editing a prefix sets pageNumber at once. Cancel must clear the flag again and leave the
    // stored prefix at its default.
    EXPECT_TRUE(flags.pageNumber);
    QTest::mouseClick(again.BtnCancel, Qt::LeftButton);
    EXPECT_FALSE(flags.pageNumber);
    EXPECT_EQ(settings.Ye1Prefix, "第");
}

class SetupBookTest : public BookFixture {
protected:
    // Runs "设置..." with `change` made in the dialog, then OK.
    void Setup(TFormMain& book, std::function<void(TFormSetup*)> change) {
        ModalDriver<TFormSetup> driver([&](TFormSetup* form) {
            change(form);
            QTest::mouseClick(form->BtnOk, Qt::LeftButton);
        });
        QTest::keyClick(&book, Qt::Key_S);
        Reactivate(book);
    }
    // Paginations counts how often the book was cut into pages, so the tests can tell a redraw
    // from a new pagination.
    static int Paginations(TFormMain& book) { return book.Session().book.pages().Paginations(); }
};

// A prefix redraws the page numbers only; a font or the double spacing cut the pages again.
TEST_F(SetupBookTest, EachChangeRedoesOnlyWhatItNeeds) {
    auto book = Start({Novel("a.txt", 400)});
    const int before = Paginations(*book);
    Setup(*book, [](TFormSetup* form) { form->Ye1.Before->setEditText("【"); });
    EXPECT_EQ(book->PageNumber(1), "【1页");
    EXPECT_EQ(Paginations(*book), before);

    const int pages = book->Session().book.pages().YeCount();
    Setup(*book, [](TFormSetup* form) {
        form->PageControl1->setCurrentIndex(1);
        ClickCheckBox(form->CheckBoxHangD);
    });
    // The double-spacing switch repaginates exactly once and yields more pages.
    EXPECT_EQ(Paginations(*book), before + 1);
    EXPECT_GT(book->Session().book.pages().YeCount(), pages);

    Setup(*book, [](TFormSetup* form) {
        form->PageControl1->setCurrentIndex(3);
        // A nested driver answers the font dialog that the button opens while the setup dialog is
        // still open.
        ModalDriver<QFontDialog> fonts([](QFontDialog* dialog) {
            QFont larger = dialog->currentFont();
            larger.setPointSize(20);
            dialog->setCurrentFont(larger);
            dialog->accept();
        });
        QTest::mouseClick(form->BtnChangePageFont, Qt::LeftButton);
    });
    EXPECT_EQ(Paginations(*book), before + 2);
    EXPECT_EQ(book->Options().PageFont.size, 20);
}

// A theme's picture and the ribbon's both point at the theme file, and come back after a
// restart; "默认主题" returns to the built-in book.
TEST_F(SetupBookTest, ThemesSetThePictureFilesAndSurviveARestart) {
    // A 32x22 JPG is written under theme/ with the theme's file name, so the theme has a real
    // picture to point at.
    std::filesystem::create_directory(dir.path() / "theme");
    const Theme& green = Themes[3];
    const std::string picture = (dir.path() / "theme" / green.file).string();
    QImage image(32, 22, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "JPG"));
    const std::string file = (dir.path() / "registry.reg").string();
    {
        SettingsRegistry settings(file);
        auto book = Start({}, &settings);
        const QRect place = book->geometry();
        // The main popup is built before its actions are searched for the theme caption.
        book->MenuMainPopup();
        for (QAction* item : book->findChildren<QAction*>())
            if (item->text() == green.caption)
                item->trigger();
        EXPECT_TRUE(book->Options().BackPicture);
        EXPECT_EQ(book->Options().BackPictureFile, picture);
        EXPECT_EQ(book->Options().LabelPictureFile, picture);
        // Applying a theme must leave the window where it was.
        EXPECT_EQ(book->geometry(), place);
        book->close();
    }
    SettingsRegistry settings(file);
    auto again = Start({}, &settings);
    EXPECT_TRUE(again->Options().BackPicture);
    EXPECT_EQ(again->Options().BackPictureFile, picture);
    MenuItem(*again, Themes[0].caption)->trigger();
    EXPECT_FALSE(again->Options().BackPicture);
}

TEST_F(SetupBookTest, AVanishedPictureWarnsAtTheNextStart) {
    reg.Write(MainKey, RegisteredValue, RegisteredMark); // not a first start
    reg.Write(MainKey, "背景图片", "1");
    reg.Write(MainKey, "背景图片文件", (dir.path() / "gone.jpg").string());
    QString warning;
    ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
        warning = box->text();
        box->accept();
    });
    auto book = Start();
    // The warning names the full path and breaks its two sentences with "\r\n".
    EXPECT_EQ(warning.toStdString(), "打开背景图片文件 " + (dir.path() / "gone.jpg").string() +
                                         " 失败！\r\n系统将使用默认背景图片。");
    EXPECT_FALSE(book->Options().BackPicture);
}

TEST_F(SetupBookTest, ABookMovedOffEveryScreenComesBack) {
    auto book = Start();
    Setup(*book, [](TFormSetup* form) {
        form->EditBookLeft->setText("-5000");
        form->EditBookTop->setText("-5000");
    });
    // Moving 5000 px off to the left and top must end with the window overlapping the available
    // area of its screen.
    EXPECT_TRUE(book->screen()->availableGeometry().intersects(book->geometry()));
}

} // namespace
} // namespace pageloom
