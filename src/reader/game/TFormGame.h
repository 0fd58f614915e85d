// The hidden game "隐藏游戏": three rows of pieces, 3, 5 and 7, the human against the computer;
// whoever takes the last piece loses. A modeless window; every showing starts a new game with
// the human to move. The computer answers a move after 1 000 ms (`Timer1`: its move shown) and
// 500 ms (`Timer2`: its move made), timed by the clock it is given.
#pragma once

#include "core/ports/Clock.h"
#include "reader/engine/game/ComputerMove.h"
#include "reader/engine/game/NimBoard.h"
#include "reader/game/GamePiece.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <memory>

namespace pageloom {

class TFormGame : public QWidget {
    Q_OBJECT

public:
    // `clock` must outlive the window; `random` draws the computer's random moves and the texts
    // of the last box.
    TFormGame(QWidget* parent, Clock& clock, GameRandom random);
    ~TFormGame() override;

    std::array<GamePiece*, NimBoard::Pieces> Image; // Image1 ... Image15
    QLineEdit* EditManLine;                         // the human's row
    QLineEdit* EditManNumber;                       // the human's count
    QLabel* LabelPCLine;                            // the computer's row
    QLabel* LabelPCNumber;                          // the computer's count
    QPushButton* BtnChange;                         // "换手(&S)"

    QMenu* ItemNewGame;    // "新游戏(&N)"
    QAction* ItemPCFirst;  // "电脑先走(&D)"
    QAction* ItemManFirst; // "人脑先走(&R)"
    QAction* ItemChange;   // "换手(&S)", F3
    QAction* ItemExit;     // "退出(&X)"
    QMenu* ItemRules;      // "游戏说明", the rules to read
    QAction* ItemAbout;    // "关于 隐藏游戏(&A)"

    const NimBoard& Board() const { return board_; }
    // True while a computer move is pending (and while the last box is open).
    bool Busy() const { return busy_; }

    // A new game, the human to move: what every showing of the window does.
    void FormShow();
    // "换手": the human's move from the boxes (or the computer's opening), then the computer's
    // answer. Does nothing while the button is disabled.
    void BtnChangeClick();
    void ItemPCFirstClick();
    void ItemManFirstClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeBoard();
    void MakeMenus();

    void OnEditManChange(QLineEdit* box);
    void OnImageDogsClick(int piece);
    void OnImageDogsMouseDown(int piece);
    void Timer1Timer();
    void Timer2Timer();

    // The human's move as the boxes hold it; a box without a value gives 0.
    NimMove ManMoveFromBoxes() const;
    void DrawDogsSelected(NimMove move);
    void DrawDogs(NimMove move);
    void ShowPieces();
    void SetChangeEnabled(bool enabled);
    // Fills the boxes without the change being taken as typing.
    void SetManBoxes(const QString& line, const QString& number);
    void FocusAndSelect(QLineEdit* box);
    void StopComputerMove();
    void GameOver(bool manWon);

    Clock& clock_;
    GameRandom random_;
    std::unique_ptr<Timer> Timer1;
    std::unique_ptr<Timer> Timer2;

    NimBoard board_;
    NimMove pcMove_; // held apart from the boxes while it is pending
    bool pcToMove_ = false;
    bool busy_ = false;
    bool suppressChange_ = false;
};

} // namespace pageloom
