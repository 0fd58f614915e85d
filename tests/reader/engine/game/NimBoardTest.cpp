#include "reader/engine/game/NimBoard.h"

#include <gtest/gtest.h>

#include <string>

namespace pageloom {
namespace {

// The board row by row: "." taken, "o" present, "x" selected.
std::string Picture(const NimBoard& board) {
    std::string out;
    for (int row = 1; row <= NimRows; ++row) {
        if (row > 1)
            out += '|';
        for (int piece = NimBoard::FirstPiece(row); piece <= NimBoard::LastPiece(row); ++piece)
            out += ".ox"[static_cast<int>(board.State(piece))];
    }
    return out;
}

TEST(NimBoardTest, PiecesAreNumberedRowByRow) {
    EXPECT_EQ(NimBoard::FirstPiece(1), 1);
    EXPECT_EQ(NimBoard::LastPiece(1), 3);
    EXPECT_EQ(NimBoard::FirstPiece(2), 4);
    EXPECT_EQ(NimBoard::LastPiece(2), 8);
    EXPECT_EQ(NimBoard::FirstPiece(3), 9);
    EXPECT_EQ(NimBoard::LastPiece(3), 15);
    for (int piece = 1; piece <= NimBoard::Pieces; ++piece)
        EXPECT_EQ(NimBoard::RowOf(piece), piece <= 3 ? 1 : piece <= 8 ? 2 : 3) << piece;
}

TEST(NimBoardTest, MovesTakeFromTheLeftAndAClickCountsFromTheFirstPresentPiece) {
    NimBoard board;
    EXPECT_EQ(Picture(board), "ooo|ooooo|ooooooo");
    board.Apply({3, 2});
    EXPECT_EQ(Picture(board), "ooo|ooooo|..ooooo");
    EXPECT_EQ(board.Position(), (NimPosition{{3, 5, 5}}));

    // The second present piece of row 3 is piece 12.
    const NimMove click = board.MoveForClick(12);
    EXPECT_EQ(click, (NimMove{3, 2}));
    board.ShowSelection(click);
    EXPECT_EQ(Picture(board), "ooo|ooooo|..xxooo");
    EXPECT_EQ(board.MoveForClick(15), (NimMove{3, 5}));
    EXPECT_TRUE(board.MoveForClick(10).IsNone());

    // A new selection replaces the old one; no move, or a row out of range, only clears it.
    board.ShowSelection({1, 1});
    EXPECT_EQ(Picture(board), "xoo|ooooo|..ooooo");
    board.ShowSelection({});
    EXPECT_EQ(Picture(board), "ooo|ooooo|..ooooo");
    board.ShowSelection({2, 9});
    EXPECT_EQ(Picture(board), "ooo|xxxxx|..ooooo");
    board.ShowSelection({4, 1});
    EXPECT_EQ(Picture(board), "ooo|ooooo|..ooooo");
}

// A selection left in another row (typed while the other move was pending) takes nothing: the
// move's own pieces go.
TEST(NimBoardTest, ApplyingAMoveTakesItsOwnPiecesWhateverIsSelected) {
    NimBoard board;
    board.ShowSelection({1, 2});
    board.Apply({2, 3});
    EXPECT_EQ(Picture(board), "ooo|...oo|ooooooo");
    board.Apply({2, 2});
    board.Apply({1, 3});
    EXPECT_EQ(Picture(board), "...|.....|ooooooo");
    EXPECT_EQ(board.FirstPresent(2), 9);
    EXPECT_EQ(board.Position().Total(), 7);
}

} // namespace
} // namespace pageloom
