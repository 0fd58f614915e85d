/*
 * Drives the go-to-page box and the clear-recent-files dialog through simulated mouse and key
 * input with QTest, checking their layout, stepping, range limits and how each closes. Most tests
 * show a dialog without exec() and read isVisible() and result() after the input. The Ask tests
 * instead queue a zero-delay timer through WhenModal, which fires once exec() has started its
 * event loop and drives the active modal dialog until it closes, letting Ask return. WhenModal
 * must therefore be called before Ask, since Ask blocks until the dialog is done.
 */
#include "reader/FormClearNew.h"
#include "reader/FormInputYe.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace pageloom {
namespace {

// Runs `drive` on the modal dialog once exec() has started.
template <class Dialog, class Drive> void WhenModal(Drive drive) {
    // A zero timeout runs on the next pass of an event loop, which is the one exec() spins; drive
    // is captured by value because WhenModal has already returned by then.
    QTimer::singleShot(0, [drive] {
        // ASSERT_NE inside this lambda ends only the lambda, not the test.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        drive(dialog);
    });
}

// A click on the round mark; the button itself may stretch beyond its text.
void ClickRadio(QRadioButton* radio) {
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Empties the edit by key input rather than setText, so handlers that react only to typing see the
// change, as TypingInFromCopiesToTo needs.
void Retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// ---- The go-to-page box -----------------------------------------------------------------

class DialogsInputYe : public testing::Test {
protected:
    // The global point the box is placed against.
    const QPoint mouse{500, 400};
    // Each test starts with page 2 of 3; when a test assigns a new box, the previous one is
    // destroyed.
    std::unique_ptr<TFormInputYe> box = Show(2, 3);

    std::unique_ptr<TFormInputYe> Show(int curYe, int yeCount) {
        auto shown = std::make_unique<TFormInputYe>(nullptr, curYe, yeCount, mouse);
        shown->show();
        return shown;
    }
    // A closed dialog is hidden, and a still-open one already has result 0, which equals Rejected,
    // so visibility must be checked along with the result.
    bool Accepted() const { return !box->isVisible() && box->result() == QDialog::Accepted; }
    bool Rejected() const { return !box->isVisible() && box->result() == QDialog::Rejected; }
};

TEST_F(DialogsInputYe, ShowsUnderTheMouseWithTheCurrentPageSelected) {
    EXPECT_EQ(box->size(), QSize(120, 29));
    EXPECT_EQ(box->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    // The mouse stands over the upper spin button.
    EXPECT_TRUE(box->BtnNextYe->rect().contains(box->BtnNextYe->mapFromGlobal(mouse)));
    // childAt confirms that no other widget lies over the button at that point.
    EXPECT_EQ(box->childAt(box->mapFromGlobal(mouse)), box->BtnNextYe);
    EXPECT_EQ(box->EditInputYe->text(), "2");
    EXPECT_EQ(box->EditInputYe->selectedText(), "2");
    EXPECT_EQ(box->EditInputYe->width(), 53);
    EXPECT_EQ(box->Panel2->size(), QSize(19, 16));
}

TEST_F(DialogsInputYe, PartsFitSideBySideInsideThePanel) {
    // Parts are checked left to right: each must start at or after the previous right edge,
    // beginning inside the panel frame, and stay within rows 0 to 28 of the 29-pixel height.
    const QWidget* row[] = {box->LabelInput1, box->EditInputYe, box->LabelInput2, box->Panel2};
    int right = box->Panel1->frameWidth();
    for (const QWidget* part : row) {
        const QRect g = part->geometry();
        EXPECT_GE(g.left(), right) << part->metaObject()->className();
        EXPECT_GE(g.top(), 0);
        EXPECT_LE(g.bottom(), 28);
        right = g.right() + 1;
    }
    // The last right edge must still leave room for the frame on the right of the 120-pixel box.
    EXPECT_LE(right, 120 - box->Panel1->frameWidth());
}

TEST_F(DialogsInputYe, SpinButtonsStopAtTheFirstAndLastPage) {
    // Four clicks from page 2 would pass the last page; the text stops at 3, four back from 3 stop
    // at 1, and none of the clicks closes the box.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(box->BtnNextYe, Qt::LeftButton);
    EXPECT_EQ(box->EditInputYe->text(), "3");
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(box->BtnPrevYe, Qt::LeftButton);
    EXPECT_EQ(box->EditInputYe->text(), "1");
    EXPECT_TRUE(box->isVisible());
}

TEST_F(DialogsInputYe, ArrowKeysStepAndTreatANonNumberAsZero) {
    // The key steps first and the result is clamped after: a non-number counts as 0, so Up gives 1
    // and Down gives -1, clamped to 1; 99 steps to 98 and clamps to 3; -5 steps to -4 and clamps
    // to 1.
    struct Case {
        const char* text;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"2", Qt::Key_Up, "3"},    {"3", Qt::Key_Up, "3"},   {"2", Qt::Key_Down, "1"},
        {"1", Qt::Key_Down, "1"},  {"abc", Qt::Key_Up, "1"}, {"abc", Qt::Key_Down, "1"},
        {"99", Qt::Key_Down, "3"}, {"-5", Qt::Key_Up, "1"},
    };
    for (const Case& c : cases) {
        box->EditInputYe->setText(c.text);
        QTest::keyClick(box->EditInputYe, c.key);
        EXPECT_EQ(box->EditInputYe->text().toStdString(), c.after) << c.text << " key " << c.key;
    }
    EXPECT_TRUE(box->isVisible());
}

TEST_F(DialogsInputYe, EnterGivesTheTypedPageUnclamped) {
    QTest::keyClicks(box->EditInputYe, "99"); // replaces the selected "2"
    QTest::keyClick(box->EditInputYe, Qt::Key_Return);
    // 99 is accepted although there are only 3 pages; ChosenPage hands it on unclamped.
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(box->ChosenPage(), 99);
}

TEST_F(DialogsInputYe, EnterOnANonNumberCancels) {
    QTest::keyClicks(box->EditInputYe, "abc");
    // Key_Enter, the keypad key, behaves like Return.
    QTest::keyClick(box->EditInputYe, Qt::Key_Enter);
    EXPECT_TRUE(Rejected());
}

TEST_F(DialogsInputYe, EscCancels) {
    QTest::keyClick(box->EditInputYe, Qt::Key_Escape);
    EXPECT_TRUE(Rejected());
}

TEST_F(DialogsInputYe, RightClickOnASpinButtonAcceptsTheTypedPage) {
    for (bool upper : {true, false}) {
        // A fresh box for each button, because the accept closes the previous one.
        box = Show(2, 3);
        box->EditInputYe->setText("3");
        QTest::mouseClick(upper ? box->BtnNextYe : box->BtnPrevYe, Qt::RightButton);
        EXPECT_TRUE(Accepted()) << upper;
        EXPECT_EQ(box->ChosenPage(), 3) << upper; // no step first
    }
}

TEST_F(DialogsInputYe, RightClickOnASpinButtonWithANonNumberCancels) {
    box->EditInputYe->setText("x");
    QTest::mouseClick(box->BtnPrevYe, Qt::RightButton);
    EXPECT_TRUE(Rejected());
}

TEST_F(DialogsInputYe, RightClickOnTheBackgroundCancels) {
    using Part = QWidget* (*)(TFormInputYe&);
    const std::pair<const char*, Part> parts[] = {
        {"box", [](TFormInputYe& b) -> QWidget* { return &b; }},
        {"Panel1", [](TFormInputYe& b) -> QWidget* { return b.Panel1; }},
        {"LabelInput1", [](TFormInputYe& b) -> QWidget* { return b.LabelInput1; }},
        {"LabelInput2", [](TFormInputYe& b) -> QWidget* { return b.LabelInput2; }},
    };
    for (const auto& [name, part] : parts) {
        box = Show(2, 3);
        QTest::mouseClick(part(*box), Qt::RightButton, {}, QPoint(1, 1));
        EXPECT_TRUE(Rejected()) << name;
    }
}

TEST_F(DialogsInputYe, LeftDragOnTheBackgroundMovesTheBox) {
    const QPoint start = box->pos();
    QTest::mousePress(box->LabelInput1, Qt::LeftButton, {}, QPoint(5, 5));
    // The box follows the mouse's displacement: a press at (5,5) in the label and a move to
    // (25,15) shift the box by (20,10).
    QTest::mouseMove(box->LabelInput1, QPoint(25, 15));
    EXPECT_EQ(box->pos(), start + QPoint(20, 10));
    // The label moved along: 10 right of the press point in it moves the box 10 further.
    QTest::mouseMove(box->LabelInput1, QPoint(15, 5));
    EXPECT_EQ(box->pos(), start + QPoint(30, 10));
    QTest::mouseRelease(box->LabelInput1, Qt::LeftButton, {}, QPoint(15, 5));
    EXPECT_TRUE(box->isVisible());

    // After the release a move no longer drags.
    QTest::mousePress(box->Panel1, Qt::RightButton, {}, QPoint(2, 2));
    QTest::mouseMove(box->Panel1, QPoint(40, 20));
    EXPECT_EQ(box->pos(), start + QPoint(30, 10));
}

TEST_F(DialogsInputYe, AskReturnsThePageOnOkAndNothingOnCancel) {
    // The fixture's box is dropped so that the active modal widget can only be the box Ask makes.
    box.reset();
    WhenModal<TFormInputYe>([](TFormInputYe* shown) {
        QTest::keyClick(shown->EditInputYe, Qt::Key_Up);
        QTest::keyClick(shown->EditInputYe, Qt::Key_Return);
    });
    // From page 4 of 9, Up gives 5 and Return accepts, so Ask answers 5; Escape below makes it
    // answer nullopt.
    EXPECT_EQ(TFormInputYe::Ask(nullptr, 4, 9, QPoint(300, 300)), 5);

    WhenModal<TFormInputYe>(
        [](TFormInputYe* shown) { QTest::keyClick(shown->EditInputYe, Qt::Key_Escape); });
    EXPECT_EQ(TFormInputYe::Ask(nullptr, 4, 9, QPoint(300, 300)), std::nullopt);
}

// ---- The clear dialog ---------------------------------------------------------------------

class DialogsClearNew : public testing::Test {
protected:
    // Ten entries, so the range edits step and clamp between 1 and 10.
    TFormClearNew dialog{nullptr, 10};

    void SetUp() override { dialog.show(); }
    bool Accepted() const { return !dialog.isVisible() && dialog.result() == QDialog::Accepted; }
};

TEST_F(DialogsClearNew, StartsWithPartAndOneToOne) {
    EXPECT_EQ(dialog.windowTitle(), "清除最新文件");
    EXPECT_TRUE(dialog.RadioBtnClearPart->isChecked());
    EXPECT_FALSE(dialog.ClearAll());
    EXPECT_EQ(dialog.EditFromIndex->text(), "1");
    EXPECT_EQ(dialog.EditToIndex->text(), "1");
    EXPECT_TRUE(dialog.EditFromIndex->isEnabled());
    // Buddies let each label's mnemonic move focus to its edit.
    EXPECT_EQ(dialog.LabelFromIndex->buddy(), dialog.EditFromIndex);
    EXPECT_EQ(dialog.LabelToIndex->buddy(), dialog.EditToIndex);
}

// fromAfter and toAfter are the edit texts after OK; closes tells whether OK accepted.
struct CheckCase {
    const char* from;
    const char* to;
    const char* fromAfter;
    const char* toAfter;
    bool closes;
};

class DialogsClearNewOk : public DialogsClearNew, public testing::WithParamInterface<CheckCase> {};

TEST_P(DialogsClearNewOk, BringsBothNumbersIntoRange) {
    const CheckCase& c = GetParam();
    dialog.EditFromIndex->setText(c.from);
    dialog.EditToIndex->setText(c.to);
    // OK clamps both numbers into 1..10 in place; a non-number or empty text becomes 1 and keeps
    // the dialog open so the change can be seen.
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    EXPECT_EQ(dialog.EditFromIndex->text().toStdString(), c.fromAfter);
    EXPECT_EQ(dialog.EditToIndex->text().toStdString(), c.toAfter);
    EXPECT_EQ(Accepted(), c.closes);
    EXPECT_EQ(dialog.isVisible(), !c.closes);
}

// Out-of-range numbers close after clamping: 0 to 1, 99 to 10, -4 to 1; From above To is accepted
// as typed.
INSTANTIATE_TEST_SUITE_P(Cases, DialogsClearNewOk,
                         testing::Values(CheckCase{"3", "7", "3", "7", true},
                                         CheckCase{"0", "5", "1", "5", true},
                                         CheckCase{"99", "-4", "10", "1", true},
                                         CheckCase{"8", "2", "8", "2", true}, // caller swaps
                                         CheckCase{"abc", "4", "1", "4", false},
                                         CheckCase{"4", "", "4", "1", false},
                                         CheckCase{"x", "99", "1", "10", false}));

TEST_F(DialogsClearNew, OkAfterAFixedNonNumberCloses) {
    dialog.EditFromIndex->setText("abc");
    dialog.EditToIndex->setText("6");
    // The first OK turns abc into 1 and stays open; the second finds only numbers and accepts,
    // giving 1 and 6.
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    ASSERT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(dialog.FromIndex(), 1);
    EXPECT_EQ(dialog.ToIndex(), 6);
}

TEST_F(DialogsClearNew, TypingInFromCopiesToTo) {
    // Each typed change in From puts From's whole text into To, even a non-number: 7 then x gives
    // 7x in both.
    Retype(dialog.EditFromIndex, "7");
    EXPECT_EQ(dialog.EditToIndex->text(), "7");
    QTest::keyClicks(dialog.EditFromIndex, "x");
    EXPECT_EQ(dialog.EditToIndex->text(), "7x");
    // Typing in To leaves From alone.
    Retype(dialog.EditToIndex, "9");
    EXPECT_EQ(dialog.EditFromIndex->text(), "7x");
}

TEST_F(DialogsClearNew, ClearAllDisablesTheRange) {
    // The two edits and four spin buttons all follow the radio choice.
    QWidget* range[] = {dialog.EditFromIndex, dialog.EditToIndex, dialog.BtnFromNext,
                        dialog.BtnFromPrev,   dialog.BtnToNext,   dialog.BtnToPrev};
    ClickRadio(dialog.RadioBtnClearAll);
    EXPECT_TRUE(dialog.ClearAll());
    for (QWidget* control : range)
        EXPECT_FALSE(control->isEnabled());
    ClickRadio(dialog.RadioBtnClearPart);
    EXPECT_FALSE(dialog.ClearAll());
    for (QWidget* control : range)
        EXPECT_TRUE(control->isEnabled());
}

TEST_F(DialogsClearNew, ClearAllClosesOnOk) {
    ClickRadio(dialog.RadioBtnClearAll);
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    EXPECT_TRUE(Accepted());
    EXPECT_TRUE(dialog.ClearAll());
}

TEST_F(DialogsClearNew, SpinButtonsStepTheirOwnEditWithinTheEntries) {
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(dialog.BtnToNext, Qt::LeftButton);
    EXPECT_EQ(dialog.EditToIndex->text(), "10");
    EXPECT_EQ(dialog.EditFromIndex->text(), "1");
    QTest::mouseClick(dialog.BtnFromNext, Qt::LeftButton);
    EXPECT_EQ(dialog.EditFromIndex->text(), "2");
    EXPECT_EQ(dialog.EditToIndex->text(), "10"); // a step is no typing
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(dialog.BtnFromPrev, Qt::LeftButton);
    EXPECT_EQ(dialog.EditFromIndex->text(), "1");
    QTest::mouseClick(dialog.BtnToPrev, Qt::LeftButton);
    EXPECT_EQ(dialog.EditToIndex->text(), "9");

    // Steps apply first and clamping after, as in the page box: a non-number steps up from 0 to 1,
    // and 55 steps down to 54 and clamps to 10.
    dialog.EditToIndex->setText("abc");
    QTest::mouseClick(dialog.BtnToNext, Qt::LeftButton);
    EXPECT_EQ(dialog.EditToIndex->text(), "1");
    dialog.EditToIndex->setText("55");
    QTest::mouseClick(dialog.BtnToPrev, Qt::LeftButton);
    EXPECT_EQ(dialog.EditToIndex->text(), "10");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogsClearNew, KeysInTheEdits) {
    for (QLineEdit* edit : {dialog.EditFromIndex, dialog.EditToIndex}) {
        edit->setText("5");
        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_EQ(edit->text(), "6");
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(edit->text(), "4");
        edit->setText("1");
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(edit->text(), "1");
    }
    dialog.EditToIndex->setText("abc");
    QTest::keyClick(dialog.EditToIndex, Qt::Key_Return); // presses OK, which refuses the text
    EXPECT_TRUE(dialog.isVisible());
    // OK replaced abc by 1 and stayed open; the second Enter, from the From edit, finds numbers
    // and accepts.
    EXPECT_EQ(dialog.EditToIndex->text(), "1");
    QTest::keyClick(dialog.EditFromIndex, Qt::Key_Enter);
    EXPECT_TRUE(Accepted());
}

TEST_F(DialogsClearNew, EscCancels) {
    QTest::keyClick(dialog.EditToIndex, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DialogsClearNew, AskReturnsTheChoice) {
    WhenModal<TFormClearNew>([](TFormClearNew* shown) {
        // Retyping From to 4 copies 4 into To, then Up steps To to 5, so the choice is part, from
        // 4 to 5, of 6 entries.
        Retype(shown->EditFromIndex, "4");
        QTest::keyClick(shown->EditToIndex, Qt::Key_Up);
        QTest::mouseClick(shown->BtnOk, Qt::LeftButton);
    });
    const auto choice = TFormClearNew::Ask(nullptr, 6);
    ASSERT_TRUE(choice.has_value());
    EXPECT_FALSE(choice->all);
    EXPECT_EQ(choice->from, 4);
    EXPECT_EQ(choice->to, 5);

    // Cancel rejects, so Ask answers nullopt.
    WhenModal<TFormClearNew>([](TFormClearNew* shown) { shown->BtnCancel->click(); });
    EXPECT_EQ(TFormClearNew::Ask(nullptr, 6), std::nullopt);
}

} // namespace
} // namespace pageloom
