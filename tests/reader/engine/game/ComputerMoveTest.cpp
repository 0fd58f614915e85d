#include "reader/engine/game/ComputerMove.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pageloom {
namespace {

std::string Name(const NimPosition& p) {
    return "(" + std::to_string(p.Count(1)) + ", " + std::to_string(p.Count(2)) + ", " +
           std::to_string(p.Count(3)) + ")";
}

// Every position the game can reach from 3-5-7, the empty board included.
std::vector<NimPosition> ReachablePositions() {
    std::vector<NimPosition> all;
    for (int a = 0; a <= 3; ++a)
        for (int b = 0; b <= 5; ++b)
            for (int c = 0; c <= 7; ++c)
                all.push_back({{a, b, c}});
    return all;
}

// What the computer may do in a position: its move for every sequence of draws the random source
// can give, with how the rule was named. A sequence longer than `maxDraws` is not followed: rule 3
// draws again after a rejected draw, and the moves it reaches that way are reached with fewer
// draws too.
struct Outcomes {
    std::set<std::pair<int, int>> moves; // (row, count); (0, 0) is no move
    std::set<std::string> rules;
};

Outcomes EveryOutcome(const NimPosition& p, std::size_t maxDraws = 6) {
    struct NeedDraw {
        int n;
    };
    Outcomes out;
    std::vector<std::vector<int>> pending{{}};
    while (!pending.empty()) {
        const std::vector<int> draws = pending.back();
        pending.pop_back();
        std::size_t used = 0;
        const GameRandom scripted = [&](int n) {
            EXPECT_GE(n, 1) << Name(p);
            if (used < draws.size())
                return draws[used++];
            throw NeedDraw{n};
        };
        try {
            const ComputerChoice choice = ComputerMove(p, scripted);
            out.moves.insert({choice.move.row, choice.move.count});
            out.rules.insert(std::string(choice.rule));
        } catch (const NeedDraw& need) {
            if (draws.size() < maxDraws)
                for (int v = 0; v < need.n; ++v) {
                    pending.push_back(draws);
                    pending.back().push_back(v);
                }
        }
    }
    return out;
}

TEST(ComputerMoveTest, TheTableHoldsExactlyTheLostPositionsWithNoEmptyRowButOneOneOne) {
    std::set<std::string> lost;
    for (const NimPosition& p : ReachablePositions())
        if (p.IsLosing() && p.Count(1) > 0 && p.Count(2) > 0 && p.Count(3) > 0 &&
            p != NimPosition{{1, 1, 1}})
            lost.insert(Name(p));
    std::set<std::string> table;
    for (const NimPosition& p : NimLosingTable)
        table.insert(Name(p));
    EXPECT_EQ(table, lost);
}

// Over every position and every draw: a legal move wherever two or more pieces are left, no move
// on one piece or none, and from every position that is not lost a move that leaves a lost one.
TEST(ComputerMoveTest, EveryMoveIsLegalAndLeavesALostPositionWhereverOneCan) {
    int positions = 0;
    for (const NimPosition& p : ReachablePositions()) {
        const Outcomes outcomes = EveryOutcome(p);
        ASSERT_FALSE(outcomes.moves.empty()) << Name(p);
        for (const auto& [row, count] : outcomes.moves) {
            const NimMove move{row, count};
            if (p.Total() <= 1) {
                EXPECT_TRUE(move.IsNone()) << Name(p);
                continue;
            }
            ASSERT_TRUE(p.IsLegal(move)) << Name(p) << " row " << row << " count " << count;
            if (!p.IsLosing()) {
                EXPECT_TRUE(p.After(move).IsLosing()) << Name(p) << " -> " << Name(p.After(move))
                                                      << " by rule " << *outcomes.rules.begin();
            }
        }
        ++positions;
    }
    EXPECT_EQ(positions, 4 * 6 * 8);
}

TEST(ComputerMoveTest, PositionsFromTheGame) {
    using Moves = std::set<std::pair<int, int>>;
    const struct {
        NimPosition position;
        const char* rule;
        Moves moves;
    } cases[] = {
        // The opening: one piece from any row.
        {{{3, 5, 7}}, "1", {{1, 1}, {2, 1}, {3, 1}}},
        {{{0, 0, 0}}, "2", {{0, 0}}},
        // Lost: only one piece from row 1 leaves no row equal to a lower one.
        {{{1, 2, 3}}, "3", {{1, 1}}},
        // Rows 2 and 3 may give 1 or 2, but 7 - 2 would leave row 3 as large as row 2.
        {{{2, 5, 7}}, "3", {{1, 1}, {2, 1}, {2, 2}, {3, 1}}},
        {{{0, 0, 1}}, "4", {{0, 0}}},
        {{{0, 0, 4}}, "4", {{3, 3}}},
        {{{0, 5, 0}}, "4", {{2, 4}}},
        {{{1, 0, 1}}, "5.1", {{1, 1}}},
        {{{1, 1, 0}}, "5.1", {{1, 1}, {2, 1}}},
        {{{1, 0, 6}}, "5.2", {{3, 6}}},
        {{{3, 3, 0}}, "5.3", {{1, 1}, {2, 1}}},
        {{{0, 4, 4}}, "5.3", {{2, 1}}},
        {{{2, 0, 5}}, "5.4", {{3, 3}}},
        {{{3, 0, 2}}, "5.4", {{1, 1}}},
        {{{1, 1, 1}}, "6.1", {{1, 1}, {2, 1}, {3, 1}}},
        {{{2, 2, 2}}, "6.1", {{1, 2}, {2, 2}, {3, 2}}},
        {{{1, 1, 6}}, "6.2", {{3, 5}}},
        {{{1, 5, 1}}, "6.2", {{2, 4}}},
        {{{2, 2, 5}}, "6.3", {{3, 5}}},
        {{{3, 4, 4}}, "6.3", {{1, 3}}},
        {{{1, 3, 4}}, "6.4", {{3, 2}}},
        {{{2, 3, 7}}, "6.4", {{3, 6}}},
        {{{1, 4, 7}}, "6.5", {{3, 2}}},
        {{{1, 5, 7}}, "6.5", {{3, 3}}},
        {{{3, 4, 5}}, "6.6", {{1, 2}}},
        {{{3, 5, 4}}, "6.6", {{1, 2}}},
        {{{3, 4, 6}}, "6.7", {{1, 1}}},
        {{{2, 5, 6}}, "6.7", {{2, 1}}},
        {{{2, 4, 7}}, "6.7", {{3, 1}}},
    };
    for (const auto& c : cases) {
        const Outcomes outcomes = EveryOutcome(c.position);
        EXPECT_EQ(outcomes.rules, std::set<std::string>{c.rule}) << Name(c.position);
        EXPECT_EQ(outcomes.moves, c.moves) << Name(c.position);
    }
}

TEST(ComputerMoveTest, ADrawOutsideItsRangeCountsAsTheNearestEnd) {
    EXPECT_EQ(ComputerMove({}, [](int) { return -5; }).move, (NimMove{1, 1}));
    EXPECT_EQ(ComputerMove({}, [](int) { return 9; }).move, (NimMove{3, 1}));
}

TEST(ComputerMoveTest, TheSystemSourceDrawsEveryValueInRangeAndNoOther) {
    const GameRandom random = SystemGameRandom();
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i)
        ++seen[random(4)];
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 3);
    EXPECT_EQ(random(1), 0);
}

} // namespace
} // namespace pageloom
