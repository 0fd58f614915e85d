// The hidden game's board as the window shows it: fifteen pieces, numbered 1 to 15 row by row
// (row 1 = pieces 1-3, row 2 = 4-8, row 3 = 9-15), each taken, present or selected. The pieces
// still present in a row are always its last ones; moves take pieces from the row's left end.
#pragma once

#include "reader/engine/game/NimPosition.h"

#include <array>

namespace pageloom {

enum class PieceState { Taken = 0, Present = 1, Selected = 2 };

class NimBoard {
public:
    static constexpr int Pieces = 15;

    // Pieces of a row (1 to 3), and the row of a piece (1 to 15).
    static int FirstPiece(int row);
    static int LastPiece(int row);
    static int RowOf(int piece);

    // A new game: 3, 5, 7 pieces, all present.
    NimBoard() = default;

    const NimPosition& Position() const { return position_; }
    PieceState State(int piece) const { return states_[piece - 1]; }
    // The first piece still on the board in `row`; past LastPiece(row) when the row is empty.
    int FirstPresent(int row) const;

    // The move a left click on `piece` makes: its row, and the pieces from the row's first
    // present piece up to the clicked one. No move when the piece is taken.
    NimMove MoveForClick(int piece) const;

    // Sets every selected piece back to present.
    void ClearSelection();
    // Clears the selection, then selects `move.count` pieces of `move.row` from its first present
    // piece (nothing for no move or a row outside 1 to 3; at most what the row holds).
    void ShowSelection(NimMove move);
    // Takes a legal move from the board: exactly the move's pieces of its row are taken, whatever
    // the selection showed, and the rest of the selection is cleared.
    void Apply(NimMove move);

private:
    NimPosition position_;
    std::array<PieceState, Pieces> states_ = [] {
        std::array<PieceState, Pieces> all{};
        all.fill(PieceState::Present);
        return all;
    }();
};

} // namespace pageloom
