#include "reader/engine/game/NimBoard.h"

#include <algorithm>
#include <cassert>

namespace pageloom {

int NimBoard::FirstPiece(int row) {
    int first = 1;
    for (int r = 1; r < row; ++r)
        first += NimRowMaxima[r - 1];
    return first;
}

int NimBoard::LastPiece(int row) {
    return FirstPiece(row) + NimRowMaxima[row - 1] - 1;
}

int NimBoard::RowOf(int piece) {
    int row = 1;
    while (piece > LastPiece(row))
        ++row;
    return row;
}

int NimBoard::FirstPresent(int row) const {
    return FirstPiece(row) + NimRowMaxima[row - 1] - position_.Count(row);
}

NimMove NimBoard::MoveForClick(int piece) const {
    if (State(piece) == PieceState::Taken)
        return {};
    const int row = RowOf(piece);
    return {row, piece - FirstPresent(row) + 1};
}

void NimBoard::ClearSelection() {
    std::replace(states_.begin(), states_.end(), PieceState::Selected, PieceState::Present);
}

void NimBoard::ShowSelection(NimMove move) {
    ClearSelection();
    if (move.row < 1 || move.row > NimRows)
        return;
    const int count = std::min(move.count, position_.Count(move.row));
    for (int piece = FirstPresent(move.row); piece < FirstPresent(move.row) + count; ++piece)
        states_[piece - 1] = PieceState::Selected;
}

void NimBoard::Apply(NimMove move) {
    assert(position_.IsLegal(move));
    ShowSelection(move);
    std::replace(states_.begin(), states_.end(), PieceState::Selected, PieceState::Taken);
    position_ = position_.After(move);
}

} // namespace pageloom
