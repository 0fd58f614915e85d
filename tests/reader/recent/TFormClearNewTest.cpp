/*
 * Drives the dialog that chooses between clearing all recent entries and a From–To range, through
 * simulated clicks and keys. The fixture builds it for 10 entries and shows it before each test,
 * and Accepted() means it was hidden with an Accepted result. Pressing OK brings both numbers into
 * 1..10 and closes only when both edits held numbers; text that is not a number is replaced by 1
 * and the dialog stays open. Ask runs the dialog modally, with a ModalDriver acting on the shown
 * dialog, and returns the choice, or nullopt on cancel.
 */
#include "reader/recent/TFormClearNew.h"

#include "ModalDriver.h"

#include <QTest>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

// A click on the round mark; the button itself may stretch beyond its text.
void ClickRadio(QRadioButton* radio) {
    // x 6 at half height lands on the round mark even when the button is wider than its text.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Select-all plus Backspace then typed keys, so the new text arrives as typing rather than through
// setText.
void Retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

class DialogsClearNew : public testing::Test {
protected:
    // 10 entries, the upper bound that OK and the spin buttons clamp to.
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
    EXPECT_EQ(dialog.LabelFromIndex->buddy(), dialog.EditFromIndex);
    EXPECT_EQ(dialog.LabelToIndex->buddy(), dialog.EditToIndex);
}

struct CheckCase {
    const char* from;
    const char* to;
    const char* fromAfter;
    const char* toAfter;
    bool closes;
};

// Each case sets both edits, presses OK and checks both texts afterwards and whether the dialog
// closed.
class DialogsClearNewOk : public DialogsClearNew, public testing::WithParamInterface<CheckCase> {};

TEST_P(DialogsClearNewOk, BringsBothNumbersIntoRange) {
    const CheckCase& c = GetParam();
    dialog.EditFromIndex->setText(c.from);
    dialog.EditToIndex->setText(c.to);
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    EXPECT_EQ(dialog.EditFromIndex->text().toStdString(), c.fromAfter);
    EXPECT_EQ(dialog.EditToIndex->text().toStdString(), c.toAfter);
    EXPECT_EQ(Accepted(), c.closes);
    EXPECT_EQ(dialog.isVisible(), !c.closes);
}

// "0" becomes 1, "99" becomes 10 and "-4" becomes 1; 8 and 2 stay as typed. A non-number or empty
// edit becomes 1 and keeps the dialog open even though the other edit was in range.
INSTANTIATE_TEST_SUITE_P(Cases, DialogsClearNewOk,
                         testing::Values(CheckCase{"3", "7", "3", "7", true},
                                         CheckCase{"0", "5", "1", "5", true},
                                         CheckCase{"99", "-4", "10", "1", true},
                                         CheckCase{"8", "2", "8", "2", true}, // caller swaps
                                         CheckCase{"abc", "4", "1", "4", false},
                                         CheckCase{"4", "", "4", "1", false},
                                         CheckCase{"x", "99", "1", "10", false}));

// The first OK replaced "abc" by 1, so the second OK finds two numbers and accepts.
TEST_F(DialogsClearNew, OkAfterAFixedNonNumberCloses) {
    dialog.EditFromIndex->setText("abc");
    dialog.EditToIndex->setText("6");
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    ASSERT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(dialog.FromIndex(), 1);
    EXPECT_EQ(dialog.ToIndex(), 6);
}

// Edits typed in From are copied whole into To, non-number characters included.
TEST_F(DialogsClearNew, TypingInFromCopiesToTo) {
    Retype(dialog.EditFromIndex, "7");
    EXPECT_EQ(dialog.EditToIndex->text(), "7");
    QTest::keyClicks(dialog.EditFromIndex, "x");
    EXPECT_EQ(dialog.EditToIndex->text(), "7x");
    // Typing in To leaves From alone.
    Retype(dialog.EditToIndex, "9");
    EXPECT_EQ(dialog.EditFromIndex->text(), "7x");
}

TEST_F(DialogsClearNew, ClearAllDisablesTheRange) {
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

// Twelve steps up from 1 stop at 10. A non-number steps to 1, and 55 steps down to 10, not 54,
// because the value is clamped first.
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

    dialog.EditToIndex->setText("abc");
    QTest::mouseClick(dialog.BtnToNext, Qt::LeftButton);
    EXPECT_EQ(dialog.EditToIndex->text(), "1");
    dialog.EditToIndex->setText("55");
    QTest::mouseClick(dialog.BtnToPrev, Qt::LeftButton);
    EXPECT_EQ(dialog.EditToIndex->text(), "10");
    EXPECT_TRUE(dialog.isVisible());
}

// Up and Down step the edit by one, and Down stops at 1.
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
    // OK refused "abc" but replaced it by 1, so Enter in From now finds two numbers and accepts.
    EXPECT_EQ(dialog.EditToIndex->text(), "1");
    QTest::keyClick(dialog.EditFromIndex, Qt::Key_Enter);
    EXPECT_TRUE(Accepted());
}

TEST_F(DialogsClearNew, EscCancels) {
    QTest::keyClick(dialog.EditToIndex, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// From is retyped as 4, which copies 4 into To, and Up raises To to 5, so Ask with 6 entries
// returns 4 to 5.
TEST_F(DialogsClearNew, AskReturnsTheChoice) {
    std::optional<ClearNewChoice> choice;
    {
        ModalDriver<TFormClearNew> driver([](TFormClearNew* shown) {
            Retype(shown->EditFromIndex, "4");
            QTest::keyClick(shown->EditToIndex, Qt::Key_Up);
            QTest::mouseClick(shown->BtnOk, Qt::LeftButton);
        });
        choice = TFormClearNew::Ask(nullptr, 6);
    }
    ASSERT_TRUE(choice.has_value());
    EXPECT_FALSE(choice->all);
    EXPECT_EQ(choice->from, 4);
    EXPECT_EQ(choice->to, 5);

    // Cancel makes Ask return nullopt.
    ModalDriver<TFormClearNew> driver([](TFormClearNew* shown) { shown->BtnCancel->click(); });
    EXPECT_EQ(TFormClearNew::Ask(nullptr, 6), std::nullopt);
}

} // namespace
} // namespace pageloom
