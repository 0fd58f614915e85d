#include "reader/engine/game/ComputerMove.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

namespace pageloom {
namespace {

// One of 1 .. n, from the random source.
int Draw(const GameRandom& random, int n) {
    return std::clamp(random(n), 0, n - 1) + 1;
}

// The highest-numbered row for which `qualifies(row)` holds; rows are tested 1, 2, 3 and the
// last one that qualifies wins. 0 when none does.
template <class Test> int HighestRow(Test qualifies) {
    int found = 0;
    for (int row = 1; row <= NimRows; ++row)
        if (qualifies(row))
            found = row;
    return found;
}

// Rule 3: the position is lost whatever the computer does. A small random move, drawn again
// while it would leave its row as large as a lower-numbered row.
NimMove FromLosingPosition(const NimPosition& p, const GameRandom& random) {
    for (;;) {
        const int row = Draw(random, 3);
        const int count = p.Count(row) >= 3 ? Draw(random, 2) : 1;
        bool rejected = false;
        for (int lower = 1; lower < row; ++lower)
            rejected = rejected || p.Count(lower) == p.Count(row) - count;
        if (!rejected)
            return {row, count};
    }
}

// Rule 5: exactly one row is empty; `first` and `second` are the other two, in row order.
ComputerChoice OneRowEmpty(const NimPosition& p, int first, int second, const GameRandom& random) {
    const int total = p.Total();
    const int x = p.Count(first);
    const int y = p.Count(second);
    // Rules 5.1 and 5.3 take one piece from a pair of equal rows; (k, k, 0) draws its row.
    const auto takeOneFromPair = [&](std::string_view rule) -> ComputerChoice {
        if (p.Count(3) == 0)
            return {{Draw(random, 2), 1}, rule};
        return {{first, 1}, rule};
    };
    if (total == 2)
        return takeOneFromPair("5.1");
    if (x == 1 || y == 1)
        return {{HighestRow([&](int row) { return p.Count(row) > 1; }), total - 1}, "5.2"};
    if (x == y)
        return takeOneFromPair("5.3");
    return {{2 * x > total ? first : second, std::abs(x - y)}, "5.4"};
}

// Rule 6: no row is empty.
ComputerChoice NoRowEmpty(const NimPosition& p, const GameRandom& random) {
    const int a = p.Count(1);
    const int b = p.Count(2);
    const int c = p.Count(3);
    const int t = p.Total();
    const auto othersSum = [&](int n) { return t - a == n || t - b == n || t - c == n; };
    if (a == b && b == c)
        return {{Draw(random, 3), a}, "6.1"};
    if (othersSum(2))
        return {{HighestRow([&](int row) { return p.Count(row) != 1; }), t - 3}, "6.2"};
    if (a == b || b == c || a == c) {
        const int row = a == b ? 3 : b == c ? 1 : 2;
        return {{row, p.Count(row)}, "6.3"};
    }
    const auto otherRowsDiffer = [&](int total, int diff) {
        return (t - a == total && std::abs(b - c) == diff) ||
               (t - b == total && std::abs(a - c) == diff) ||
               (t - c == total && std::abs(a - b) == diff);
    };
    if (othersSum(3) || othersSum(4) || otherRowsDiffer(5, 1))
        return {{HighestRow([&](int row) { return p.Count(row) > 3; }), t - 6}, "6.4"};
    if (othersSum(5) || otherRowsDiffer(6, 4))
        return {{HighestRow([&](int row) { return p.Count(row) > 5; }), t - 10}, "6.5"};
    if (t - a == 9 && std::abs(b - c) == 1)
        return {{1, t - 10}, "6.6"};
    return {{HighestRow([&](int row) { return t - p.Count(row) == 12 - 2 * row; }), t - 12}, "6.7"};
}

} // namespace

GameRandom SystemGameRandom() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

ComputerChoice ComputerMove(const NimPosition& p, const GameRandom& random) {
    const int total = p.Total();
    if (total == 15)
        return {{Draw(random, 3), 1}, "1"};
    if (total == 0)
        return {{}, "2"};
    if (std::find(NimLosingTable.begin(), NimLosingTable.end(), p) != NimLosingTable.end())
        return {FromLosingPosition(p, random), "3"};
    for (int row = 1; row <= NimRows; ++row)
        if (p.Count(row) == total)
            return {total == 1 ? NimMove{} : NimMove{row, total - 1}, "4"};
    int empty = 0;
    int emptyRow = 0;
    for (int row = 1; row <= NimRows; ++row)
        if (p.Count(row) == 0) {
            ++empty;
            emptyRow = row;
        }
    if (empty == 1)
        return OneRowEmpty(p, emptyRow == 1 ? 2 : 1, emptyRow == 3 ? 2 : 3, random);
    return NoRowEmpty(p, random);
}

} // namespace pageloom
