/*
 * Tests a small frameless page-number box. It is shown under the mouse with the current page
 * selected. Spin buttons and arrow keys step the page within 1 and the page count. Enter or a
 * right-click on a spin button accepts the typed number, while Esc, a non-number or a right-click
 * on the background cancels. A left drag moves the box. Each test starts from the fixture's box
 * for page 2 of 3, tests needing a fresh one replace it through Show, and Ask is driven modally
 * through ModalDriver.
 */
#include "reader/navigation/TFormInputYe.h"

#include "ModalDriver.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace pageloom {
namespace {

class DialogsInputYe : public testing::Test {
protected:
    const QPoint mouse{500, 400};
    // The box is built with the fixture, and assigning a new one to it destroys the old one.
    std::unique_ptr<TFormInputYe> box = Show(2, 3);

    std::unique_ptr<TFormInputYe> Show(int curYe, int yeCount) {
        auto shown = std::make_unique<TFormInputYe>(nullptr, curYe, yeCount, mouse);
        shown->show();
        return shown;
    }
    // result() already reads Rejected before the box ever closes, so checking that it is hidden
    // keeps an open box from passing as cancelled.
    bool Accepted() const { return !box->isVisible() && box->result() == QDialog::Accepted; }
    bool Rejected() const { return !box->isVisible() && box->result() == QDialog::Rejected; }
};

TEST_F(DialogsInputYe, ShowsUnderTheMouseWithTheCurrentPageSelected) {
    EXPECT_EQ(box->size(), QSize(120, 29));
    EXPECT_EQ(box->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    // The mouse stands over the upper spin button.
    EXPECT_TRUE(box->BtnNextYe->rect().contains(box->BtnNextYe->mapFromGlobal(mouse)));
    // childAt shows the upper button is the topmost widget at the mouse, not just lying under it.
    EXPECT_EQ(box->childAt(box->mapFromGlobal(mouse)), box->BtnNextYe);
    EXPECT_EQ(box->EditInputYe->text(), "2");
    EXPECT_EQ(box->EditInputYe->selectedText(), "2");
    EXPECT_EQ(box->EditInputYe->width(), 53);
    EXPECT_EQ(box->Panel2->size(), QSize(19, 16));
}

TEST_F(DialogsInputYe, PartsFitSideBySideInsideThePanel) {
    const QWidget* row[] = {box->LabelInput1, box->EditInputYe, box->LabelInput2, box->Panel2};
    int right = box->Panel1->frameWidth();
    for (const QWidget* part : row) {
        const QRect g = part->geometry();
        EXPECT_GE(g.left(), right) << part->metaObject()->className();
        EXPECT_GE(g.top(), 0);
        EXPECT_LE(g.bottom(), 28);
        right = g.right() + 1;
    }
    EXPECT_LE(right, 120 - box->Panel1->frameWidth());
}

TEST_F(DialogsInputYe, SpinButtonsStopAtTheFirstAndLastPage) {
    // Four clicks from page 2 would give 6 without clamping; the text stops at the page count, 3,
    // and four down-clicks then stop at 1.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(box->BtnNextYe, Qt::LeftButton);
    EXPECT_EQ(box->EditInputYe->text(), "3");
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(box->BtnPrevYe, Qt::LeftButton);
    EXPECT_EQ(box->EditInputYe->text(), "1");
    EXPECT_TRUE(box->isVisible());
}

// Each key steps first and then clamps. "99" with Down gives 98, clamped to 3. "-5" with Up gives
// -4, clamped to 1. "abc" counts as 0, so Up gives 1 and Down gives -1, clamped to 1.
TEST_F(DialogsInputYe, ArrowKeysStepAndTreatANonNumberAsZero) {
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
    // Enter skips the clamp: 99 comes back although the book has 3 pages.
    QTest::keyClicks(box->EditInputYe, "99"); // replaces the selected "2"
    QTest::keyClick(box->EditInputYe, Qt::Key_Return);
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(box->ChosenPage(), 99);
}

TEST_F(DialogsInputYe, EnterOnANonNumberCancels) {
    QTest::keyClicks(box->EditInputYe, "abc");
    QTest::keyClick(box->EditInputYe, Qt::Key_Enter);
    EXPECT_TRUE(Rejected());
}

TEST_F(DialogsInputYe, EscCancels) {
    QTest::keyClick(box->EditInputYe, Qt::Key_Escape);
    EXPECT_TRUE(Rejected());
}

TEST_F(DialogsInputYe, RightClickOnASpinButtonAcceptsTheTypedPage) {
    for (bool upper : {true, false}) {
        box = Show(2, 3);
        box->EditInputYe->setText("3");
        QTest::mouseClick(upper ? box->BtnNextYe : box->BtnPrevYe, Qt::RightButton);
        EXPECT_TRUE(Accepted()) << upper;
        // Both buttons return the typed 3 unchanged, so a right-click never steps before
        // accepting.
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
        // The click lands at (1,1) inside each part, so it hits that widget and none of the spin
        // controls.
        QTest::mouseClick(part(*box), Qt::RightButton, {}, QPoint(1, 1));
        EXPECT_TRUE(Rejected()) << name;
    }
}

TEST_F(DialogsInputYe, LeftDragOnTheBackgroundMovesTheBox) {
    const QPoint start = box->pos();
    QTest::mousePress(box->LabelInput1, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(box->LabelInput1, QPoint(25, 15));
    // The press at (5,5) and the move to (25,15) shift the box by their difference, (20,10).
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
    // The fixture's box is destroyed, so the only TFormInputYe open while the driver acts is the
    // one Ask creates.
    box.reset();
    {
        ModalDriver<TFormInputYe> driver([](TFormInputYe* shown) {
            QTest::keyClick(shown->EditInputYe, Qt::Key_Up);
            QTest::keyClick(shown->EditInputYe, Qt::Key_Return);
        });
        // Up steps page 4 of 9 to 5, and Enter makes Ask return it.
        EXPECT_EQ(TFormInputYe::Ask(nullptr, 4, 9, QPoint(300, 300)), 5);
    }
    ModalDriver<TFormInputYe> driver(
        [](TFormInputYe* shown) { QTest::keyClick(shown->EditInputYe, Qt::Key_Escape); });
    // Esc makes Ask return no page at all rather than a number.
    EXPECT_EQ(TFormInputYe::Ask(nullptr, 4, 9, QPoint(300, 300)), std::nullopt);
}

} // namespace
} // namespace pageloom
