// Where the source bytes may be cut so that both parts convert to what the whole converts to:
// after a unit whose code points are all seams of the chain (PhraseChain::IsSeam; raw bytes
// are), and that the bytes given decide (CodeUnit::decided).
#pragma once

#include "reader/engine/phrases/PhraseEngine.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pageloom {

struct Seam {
    std::size_t cut = 0;       // the end of the last such unit; 0 for none
    std::size_t undecided = 0; // where the unit the bytes leave open starts; their size for none
};

// The seam of `bytes`, which start where a unit starts. Reads little more than the bytes after
// the last byte that starts every unit (UnitDecoder::StartsEveryUnit), such as a line end.
Seam FindSeam(const PhraseEngine& engine, std::string_view bytes);

// The walk of a text given piece by piece: `undecided` holds the bytes of the open unit that
// ended the pieces before (empty at the start, and after a cut). Returns where in `piece` the
// text may be cut (its last seam there), or npos for nowhere in it; updates `undecided`.
std::size_t NextCut(const PhraseEngine& engine, std::string& undecided, std::string_view piece);

} // namespace pageloom
