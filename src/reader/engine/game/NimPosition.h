// The hidden game's position: three rows of pieces, 3, 5 and 7 at the start. The players take
// turns removing any number of pieces from one row; whoever takes the last piece loses.
#pragma once

#include <array>

namespace pageloom {

inline constexpr int NimRows = 3;
// The pieces a row holds at the start, row 1 first.
inline constexpr std::array<int, NimRows> NimRowMaxima = {3, 5, 7};

// A move: `count` pieces from row `row` (1 to 3). Row 0 is no move.
struct NimMove {
    int row = 0;
    int count = 0;

    bool IsNone() const { return row == 0; }
    friend bool operator==(const NimMove&, const NimMove&) = default;
};

struct NimPosition {
    // Pieces left in rows 1, 2, 3.
    std::array<int, NimRows> counts = NimRowMaxima;

    // The pieces left in `row` (1 to 3).
    int Count(int row) const { return counts[row - 1]; }
    int Total() const { return counts[0] + counts[1] + counts[2]; }

    // True when `move` names a row 1 to 3 and takes at least one piece and at most what the
    // row holds.
    bool IsLegal(NimMove move) const;
    // The position after a legal move.
    NimPosition After(NimMove move) const;

    // True when the player to move loses against the best play: some row holds two or more
    // pieces and the exclusive-or of the rows is 0, or no row holds more than one and an odd
    // number of rows hold one. The empty board is won: the other player took the last piece.
    bool IsLosing() const;

    friend bool operator==(const NimPosition&, const NimPosition&) = default;
};

// The twelve positions with no empty row that are lost for the player to move, in the order of
// the computer's table.
extern const std::array<NimPosition, 12> NimLosingTable;

} // namespace pageloom
