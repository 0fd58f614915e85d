// How the computer plays the hidden game: a fixed list of rules, the first that matches decides.
// From every position that is not lost it leaves the other player a lost one; otherwise it
// makes a small random move.
#pragma once

#include "reader/engine/game/NimPosition.h"

#include <functional>
#include <string_view>

namespace pageloom {

// A random source: given n >= 1, a number drawn uniformly from 0 to n - 1. The program draws
// from a seeded generator (SystemGameRandom), tests from a script.
using GameRandom = std::function<int(int n)>;

GameRandom SystemGameRandom();

struct ComputerChoice {
    // No move when the board is empty or holds one piece (the other player has lost or won).
    NimMove move;
    // The rule that decided, as numbered in the list: "1", "3", "5.2", "6.7", ...
    std::string_view rule;
};

// The computer's move in `position` (the counts before its move). Draws from `random` only
// where a rule makes a random choice; a draw outside 0 to n - 1 is taken as the nearest end.
ComputerChoice ComputerMove(const NimPosition& position, const GameRandom& random);

} // namespace pageloom
