#include "reader/engine/phrases/SeamSearch.h"

#include <cassert>

namespace pageloom {
namespace {

constexpr std::size_t None = std::string_view::npos;

struct Walk {
    std::size_t seamEnd = None;   // the end of the last seam unit walked
    std::size_t undecided = None; // where the walk met a unit the bytes leave open
};

// Walks the units that start in [from, stop); `from` must start a unit.
Walk WalkUnits(const PhraseEngine& engine, std::string_view bytes, std::size_t from,
               std::size_t stop) {
    Walk walk;
    for (std::size_t i = from; i < stop;) {
        const CodeUnit unit = engine.source->At(bytes, i);
        if (!unit.decided) {
            walk.undecided = i;
            break;
        }
        i += unit.length;
        if (unit.character == NoCharacter || engine.chain->IsSeam(unit.character))
            walk.seamEnd = i;
    }
    return walk;
}

// The last place in [0, end) whose byte starts every unit, else 0 (where `bytes` start one).
std::size_t LastUnitStart(const UnitDecoder& source, std::string_view bytes, std::size_t end) {
    while (end > 0) {
        --end;
        if (source.StartsEveryUnit(static_cast<unsigned char>(bytes[end])))
            return end;
    }
    return 0;
}

} // namespace

Seam FindSeam(const PhraseEngine& engine, std::string_view bytes) {
    Seam seam;
    std::size_t from = LastUnitStart(*engine.source, bytes, bytes.size());
    const Walk tail = WalkUnits(engine, bytes, from, bytes.size());
    seam.undecided = tail.undecided == None ? bytes.size() : tail.undecided;
    if (tail.seamEnd != None) {
        seam.cut = tail.seamEnd;
        return seam;
    }
    // Further back, stretch by stretch: a unit that starts before a byte that starts every unit
    // ends before it, so the bytes after decide it.
    while (from > 0) {
        const std::size_t end = from;
        from = LastUnitStart(*engine.source, bytes, end);
        const Walk stretch = WalkUnits(engine, bytes, from, end);
        assert(stretch.undecided == None);
        if (stretch.seamEnd != None) {
            seam.cut = stretch.seamEnd;
            break;
        }
    }
    return seam;
}

std::size_t NextCut(const PhraseEngine& engine, std::string& undecided, std::string_view piece) {
    const std::size_t carried = undecided.size();
    std::string joined;
    if (carried > 0)
        joined = undecided + std::string(piece);
    const std::string_view text = carried > 0 ? std::string_view(joined) : piece;
    const Seam seam = FindSeam(engine, text);
    undecided = std::string(text.substr(seam.undecided));
    // A cut inside the bytes carried over is let go: a later one serves as well.
    return seam.cut > carried ? seam.cut - carried : None;
}

} // namespace pageloom
