#include "reader/engine/game/NimPosition.h"

#include <algorithm>
#include <cassert>

namespace pageloom {

const std::array<NimPosition, 12> NimLosingTable = {{
    {{1, 2, 3}},
    {{1, 3, 2}},
    {{2, 1, 3}},
    {{2, 3, 1}},
    {{3, 1, 2}},
    {{3, 2, 1}},
    {{1, 4, 5}},
    {{1, 5, 4}},
    {{2, 4, 6}},
    {{2, 5, 7}},
    {{3, 4, 7}},
    {{3, 5, 6}},
}};

bool NimPosition::IsLegal(NimMove move) const {
    return move.row >= 1 && move.row <= NimRows && move.count >= 1 && move.count <= Count(move.row);
}

NimPosition NimPosition::After(NimMove move) const {
    assert(IsLegal(move));
    NimPosition next = *this;
    next.counts[move.row - 1] -= move.count;
    return next;
}

bool NimPosition::IsLosing() const {
    if (*std::max_element(counts.begin(), counts.end()) >= 2)
        return (counts[0] ^ counts[1] ^ counts[2]) == 0;
    return Total() % 2 == 1;
}

} // namespace pageloom
