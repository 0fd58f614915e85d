// One piece of the hidden game (`Image1` ... `Image15`): 32 x 32, drawn as a wooden disc, a red
// disc when selected, or an empty hollow when taken. Its hint is its number.
#pragma once

#include "reader/engine/game/NimBoard.h"

#include <QWidget>

#include <functional>

namespace pageloom {

class GamePiece : public QWidget {
public:
    GamePiece(QWidget* parent, int number);

    int Number() const { return number_; }
    PieceState State() const { return state_; }
    void SetState(PieceState state);

    // Handlers; either may be empty. A left click is a press and release inside the piece; the
    // right button counts when it is pressed.
    std::function<void()> onClick;
    std::function<void()> onRightDown;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int number_;
    PieceState state_ = PieceState::Present;
    bool leftDown_ = false;
};

} // namespace pageloom
