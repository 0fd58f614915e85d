#include "reader/game/TFormGame.h"

#include "reader/game/AboutGameBox.h"

#include "ManualClock.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pageloom {
namespace {

using namespace std::chrono_literals;

class TFormGameTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TFormGame>(nullptr, clock, [this](int n) { return Draw(n); });
        form->show();
        Activate();
    }

    // The scripted random source: the next of `draws`, and each range asked for in `asked`.
    int Draw(int n) {
        asked.push_back(n);
        if (draws.empty()) {
            ADD_FAILURE() << "a draw from " << n << " values that the test did not expect";
            return 0;
        }
        const int value = draws.front();
        draws.pop_front();
        return value;
    }

    void Activate() {
        // A message box just closed may still send its activation events after the window's.
        QElapsedTimer waited;
        waited.start();
        bool active = false;
        do {
            form->activateWindow();
            active = QTest::qWaitForWindowActive(form.get()) && form->isActiveWindow();
            QApplication::processEvents();
        } while (!active && waited.elapsed() < 5000);
        ASSERT_TRUE(active);
    }

    // The pieces as the window shows them, row by row: "." taken, "o" present, "x" selected.
    std::string Pieces() const {
        std::string out;
        for (GamePiece* piece : form->Image) {
            if (piece->Number() == 4 || piece->Number() == 9)
                out += '|';
            out += ".ox"[static_cast<int>(piece->State())];
        }
        return out;
    }

    // Types into a box as a person does: into the box, over what it holds.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
    // The human's move typed into the boxes, made with Enter in the count box.
    void TypeMove(int row, int count) {
        Type(form->EditManLine, QString::number(row));
        Type(form->EditManNumber, QString::number(count));
        QTest::keyClick(form->EditManNumber, Qt::Key_Return);
    }
    void ClickPiece(int piece, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(form->Image[piece - 1], button, {}, QPoint(16, 16));
    }
    // The computer's whole answer: shown after 1 000 ms, made 500 ms later.
    void Answer() { clock.Advance(1500ms); }

    bool ChangeEnabled() const {
        return form->BtnChange->isEnabled() && form->ItemChange->isEnabled();
    }
    bool NewGameEnabled() const { return form->ItemNewGame->menuAction()->isEnabled(); }

    ManualClock clock;
    std::deque<int> draws;
    std::vector<int> asked;
    std::unique_ptr<TFormGame> form;
};

// From (3, 5, 5) the computer takes all of row 1, so row 3 holds pieces 11-15 when the human
// clicks its second present piece.
TEST_F(TFormGameTest, AClickSelectsFromTheFirstPresentPieceAndTheRightButtonTakesTheSelection) {
    TypeMove(3, 2);
    EXPECT_EQ(Pieces(), "ooo|ooooo|..ooooo");
    EXPECT_TRUE(form->Busy());
    EXPECT_FALSE(form->BtnChange->isEnabled());
    EXPECT_FALSE(form->ItemChange->isEnabled());

    clock.Advance(999ms);
    EXPECT_EQ(form->LabelPCLine->text(), "");
    ClickPiece(15); // clicks wait while the computer is to move
    EXPECT_EQ(form->EditManLine->text(), "3");
    EXPECT_EQ(Pieces(), "ooo|ooooo|..ooooo");

    clock.Advance(1ms);
    EXPECT_EQ(form->LabelPCLine->text(), "1");
    EXPECT_EQ(form->LabelPCNumber->text(), "3");
    EXPECT_EQ(Pieces(), "xxx|ooooo|..ooooo");
    clock.Advance(499ms);
    EXPECT_TRUE(form->Busy());
    EXPECT_FALSE(ChangeEnabled());
    clock.Advance(1ms);
    EXPECT_EQ(Pieces(), "...|ooooo|..ooooo");
    EXPECT_FALSE(form->Busy());
    EXPECT_TRUE(ChangeEnabled());
    EXPECT_EQ(form->EditManLine->text(), "");
    EXPECT_EQ(form->EditManNumber->text(), "");
    EXPECT_EQ(form->focusWidget(), form->EditManLine);
    EXPECT_EQ(form->LabelPCLine->text(), "1");

    ClickPiece(12);
    EXPECT_EQ(form->EditManLine->text(), "3");
    EXPECT_EQ(form->EditManNumber->text(), "2");
    EXPECT_EQ(Pieces(), "...|ooooo|..xxooo");
    ClickPiece(2); // taken: nothing changes
    EXPECT_EQ(Pieces(), "...|ooooo|..xxooo");

    ClickPiece(13, Qt::RightButton); // not selected
    EXPECT_FALSE(form->Busy());
    ClickPiece(11, Qt::RightButton);
    EXPECT_EQ(Pieces(), "...|ooooo|....ooo");
    EXPECT_TRUE(form->Busy());
    Answer(); // (0, 5, 3): two from row 2 leaves (0, 3, 3)
    EXPECT_EQ(form->Board().Position(), (NimPosition{{0, 3, 3}}));
    EXPECT_EQ(Pieces(), "...|..ooo|....ooo");
    EXPECT_TRUE(asked.empty());
}

TEST_F(TFormGameTest, TheBoxesMoveTheFocusByKeyAndSelectWhatTheyName) {
    const struct {
        QLineEdit* from;
        Qt::Key key;
        QLineEdit* to;
    } keys[] = {{form->EditManLine, Qt::Key_Down, form->EditManNumber},
                {form->EditManLine, Qt::Key_Return, form->EditManNumber},
                {form->EditManNumber, Qt::Key_Up, form->EditManLine},
                {form->EditManNumber, Qt::Key_Down, form->EditManLine}};
    for (const auto& k : keys) {
        k.from->setFocus();
        QTest::keyClick(k.from, k.key);
        EXPECT_EQ(form->focusWidget(), k.to) << k.key;
    }

    Type(form->EditManLine, "2");
    EXPECT_EQ(Pieces(), "ooo|ooooo|ooooooo");
    Type(form->EditManNumber, "3");
    EXPECT_EQ(Pieces(), "ooo|xxxoo|ooooooo");
    EXPECT_EQ(form->EditManNumber->selectedText(), "3");
    // Typing over a value replaces it; a count above the row's or no value clears the selection.
    QTest::keyClicks(form->EditManNumber, "6");
    EXPECT_EQ(form->EditManNumber->text(), "6");
    EXPECT_EQ(Pieces(), "ooo|ooooo|ooooooo");
    QTest::keyClicks(form->EditManNumber, "5");
    EXPECT_EQ(Pieces(), "ooo|xxxxx|ooooooo");
    Type(form->EditManLine, "x");
    EXPECT_EQ(Pieces(), "ooo|ooooo|ooooooo");
    Type(form->EditManLine, "1");
    Type(form->EditManNumber, "3");
    EXPECT_EQ(Pieces(), "xxx|ooooo|ooooooo");
    EXPECT_FALSE(form->Busy());
}

TEST_F(TFormGameTest, ABadMoveOnlyMovesTheFocusToTheBoxAtFault) {
    const struct {
        const char* line;
        const char* number;
        bool lineAtFault;
    } cases[] = {{"4", "1", true},  {"0", "1", true}, {"", "1", true},  {"1", "0", false},
                 {"1", "4", false}, {"3", "", false}, {"2", "x", false}};
    const auto tryMove = [&](const char* line, const char* number, bool lineAtFault,
                             const NimPosition& position) {
        Type(form->EditManLine, line);
        Type(form->EditManNumber, number);
        QTest::mouseClick(form->BtnChange, Qt::LeftButton);
        QLineEdit* fault = lineAtFault ? form->EditManLine : form->EditManNumber;
        EXPECT_EQ(form->focusWidget(), fault) << line << " " << number;
        EXPECT_EQ(fault->selectedText(), fault->text()) << line << " " << number;
        EXPECT_FALSE(form->Busy()) << line << " " << number;
        EXPECT_TRUE(ChangeEnabled());
        EXPECT_EQ(form->Board().Position(), position);
    };
    for (const auto& c : cases)
        tryMove(c.line, c.number, c.lineAtFault, NimPosition{});

    // An empty row is a bad row. (0, 5, 7): the computer takes two from row 3.
    TypeMove(1, 3);
    Answer();
    ASSERT_EQ(form->Board().Position(), (NimPosition{{0, 5, 5}}));
    tryMove("1", "1", true, NimPosition{{0, 5, 5}});
    tryMove("3", "6", false, NimPosition{{0, 5, 5}});
}

TEST_F(TFormGameTest, TheComputerOpensWhenAskedAndF3HandsOver) {
    draws = {1};
    form->ItemPCFirst->trigger();
    EXPECT_FALSE(NewGameEnabled());
    EXPECT_TRUE(form->Busy());
    clock.Advance(1000ms);
    EXPECT_EQ(form->LabelPCLine->text(), "2");
    EXPECT_EQ(form->LabelPCNumber->text(), "1");
    EXPECT_EQ(Pieces(), "ooo|xoooo|ooooooo");
    clock.Advance(500ms);
    EXPECT_EQ(form->Board().Position(), (NimPosition{{3, 4, 7}}));
    EXPECT_EQ(asked, std::vector<int>{3});

    // (3, 4, 6) leaves the computer rule 6.7: one from row 1.
    Type(form->EditManLine, "3");
    Type(form->EditManNumber, "1");
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_TRUE(form->Busy());
    EXPECT_EQ(Pieces(), "ooo|.oooo|.oooooo");
    // F3 does nothing while the computer is to move.
    Type(form->EditManLine, "2");
    Type(form->EditManNumber, "1");
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(form->Board().Position(), (NimPosition{{3, 4, 6}}));
    Answer();
    EXPECT_EQ(form->Board().Position(), (NimPosition{{2, 4, 6}}));
    EXPECT_EQ(Pieces(), ".oo|.oooo|.oooooo");
    EXPECT_FALSE(NewGameEnabled());
}

// A game the human wins: the computer's random moves (drawn as scripted) from lost positions
// let the human leave (1, 1, 1); the computer takes a whole row, the human one more piece, and
// the computer is left the last piece.
TEST_F(TFormGameTest, TheHumanWhoLeavesTheLastPieceWinsAndIsToldSo) {
    form->ItemManFirst->trigger();
    EXPECT_FALSE(NewGameEnabled());
    draws = {1, 1, 1, 1, 2, 3};
    TypeMove(1, 1); // (2, 5, 7): the computer takes two from row 2
    Answer();
    ASSERT_EQ(form->Board().Position(), (NimPosition{{2, 3, 7}}));
    TypeMove(3, 6); // (2, 3, 1): two from row 2 again
    Answer();
    ASSERT_EQ(form->Board().Position(), (NimPosition{{2, 1, 1}}));
    ClickPiece(2);
    ClickPiece(2, Qt::RightButton); // (1, 1, 1): rule 6.1 takes row 3
    Answer();
    ASSERT_EQ(form->Board().Position(), (NimPosition{{1, 1, 0}}));
    EXPECT_EQ(Pieces(), "..o|....o|.......");

    {
        ModalDriver<QMessageBox> box([](QMessageBox* message) {
            EXPECT_EQ(message->windowTitle(), "隐藏游戏 - 你赢了");
            EXPECT_EQ(message->text(), "我要砍了你！");
            EXPECT_EQ(message->icon(), QMessageBox::Information);
            message->accept();
        });
        TypeMove(1, 1);
    }
    EXPECT_EQ(asked, (std::vector<int>{3, 2, 3, 2, 3, 4}));
    EXPECT_EQ(form->Board().Position(), (NimPosition{{0, 1, 0}}));
    EXPECT_FALSE(form->Busy());
    EXPECT_TRUE(NewGameEnabled());
    EXPECT_FALSE(ChangeEnabled());
    EXPECT_EQ(clock.ActiveTimers(), 0);

    // "换手" waits for a new game.
    Activate();
    TypeMove(2, 1);
    EXPECT_EQ(form->Board().Position(), (NimPosition{{0, 1, 0}}));
    form->ItemManFirst->trigger();
    EXPECT_EQ(form->Board().Position(), NimPosition{});
    EXPECT_TRUE(ChangeEnabled());
    EXPECT_EQ(Pieces(), "ooo|ooooo|ooooooo");
}

TEST_F(TFormGameTest, TheHumanWhoTakesTheLastPieceLosesAndIsToldSo) {
    draws = {0};
    form->ItemPCFirst->trigger();
    Answer();       // (2, 5, 7)
    TypeMove(1, 2); // (0, 5, 7): two from row 3
    Answer();
    TypeMove(2, 5); // (0, 0, 5): four from row 3
    Answer();
    ASSERT_EQ(form->Board().Position(), (NimPosition{{0, 0, 1}}));
    EXPECT_EQ(form->LabelPCNumber->text(), "4");

    draws = {1};
    ModalDriver<QMessageBox> box([](QMessageBox* message) {
        EXPECT_EQ(message->windowTitle(), "隐藏游戏 - 你输了");
        EXPECT_EQ(message->text(), "笨蛋！");
        message->accept();
    });
    ClickPiece(15);
    ClickPiece(15, Qt::RightButton);
    EXPECT_TRUE(box.Driven());
    EXPECT_EQ(asked, (std::vector<int>{3, 4}));
    EXPECT_EQ(form->Board().Position().Total(), 0);
    EXPECT_TRUE(NewGameEnabled());
    EXPECT_FALSE(ChangeEnabled());
}

TEST_F(TFormGameTest, ClosingDropsThePendingMoveAndShowingAgainStartsANewGame) {
    form->ItemManFirst->trigger();
    draws = {2, 0}; // (2, 5, 7) is lost: one from row 3
    TypeMove(1, 1);
    clock.Advance(1000ms);
    ASSERT_EQ(form->LabelPCLine->text(), "3");
    ASSERT_TRUE(form->Busy());
    form->close();
    EXPECT_EQ(clock.ActiveTimers(), 0);

    form->show();
    Activate();
    clock.Advance(2000ms);
    EXPECT_EQ(form->Board().Position(), NimPosition{});
    EXPECT_EQ(Pieces(), "ooo|ooooo|ooooooo");
    EXPECT_EQ(form->LabelPCLine->text(), "");
    EXPECT_FALSE(form->Busy());
    EXPECT_TRUE(ChangeEnabled());
    EXPECT_FALSE(NewGameEnabled());
    EXPECT_EQ(form->focusWidget(), form->EditManLine);

    // The human moves first in the new game.
    draws = {0, 0};
    TypeMove(2, 1);
    EXPECT_TRUE(form->Busy());
    EXPECT_EQ(form->Board().Position(), (NimPosition{{3, 4, 7}}));
}

// While the computer's move is pending, typing fills the boxes but the pieces keep showing the
// computer's move, and its own pieces are the ones taken.
TEST_F(TFormGameTest, TypingWhileTheComputerIsToMoveLeavesItsMoveAlone) {
    draws = {2, 0};
    TypeMove(1, 1); // (2, 5, 7): lost, the computer draws one from row 3
    clock.Advance(1000ms);
    ASSERT_EQ(Pieces(), ".oo|ooooo|xoooooo");
    Type(form->EditManLine, "2");
    Type(form->EditManNumber, "2");
    EXPECT_EQ(Pieces(), ".oo|ooooo|xoooooo");
    clock.Advance(500ms);
    EXPECT_EQ(form->Board().Position(), (NimPosition{{2, 5, 6}}));
    EXPECT_EQ(Pieces(), ".oo|ooooo|.oooooo");
    EXPECT_EQ(form->EditManLine->text(), "");
}

TEST_F(TFormGameTest, TheAboutBoxNamesTheGameAndItsVersion) {
    ModalDriver<AboutGameBox> driver([](AboutGameBox* about) {
        EXPECT_EQ(about->windowTitle(), "关于 隐藏游戏");
        QStringList texts;
        for (QLabel* label : about->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_EQ(texts, QStringList{"三行棋游戏  版本 2.22"});
        QPushButton* ok = about->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "确定");
        ok->click();
    });
    form->ItemAbout->trigger();
}

} // namespace
} // namespace pageloom
