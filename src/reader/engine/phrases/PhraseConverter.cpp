#include "reader/engine/phrases/PhraseConversion.h"

#include "reader/engine/phrases/PhraseEngine.h"
#include "reader/engine/phrases/SeamSearch.h"

#include <algorithm>
#include <cassert>

namespace pageloom {
namespace {

// The text is decoded this many bytes at a time and converted up to its last seam, so that what
// is worked on stays in the processor's cache whatever the size of the text.
constexpr std::size_t Block = 32 * 1024;

} // namespace

PhraseConverter::PhraseConverter(std::unique_ptr<const PhraseEngine> engine)
    : engine_(std::move(engine)) {
    assert(engine_ && engine_->source && engine_->chain);
}

PhraseConverter::~PhraseConverter() = default;

std::string PhraseConverter::Convert(std::string_view bytes) const {
    const PhraseChain& chain = *engine_->chain;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8 + 16);
    std::u32string text;
    std::u32string converted;
    PhraseChain::Scratch scratch;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t decoded = text.size();
        at = engine_->source->Decode(bytes, at, std::min(bytes.size(), at + Block), text);
        std::size_t cut = text.size();
        if (at < bytes.size()) {
            // Up to the last seam; what came before this block held none.
            while (cut > decoded && !chain.IsSeam(text[cut - 1]))
                --cut;
            if (cut == decoded)
                continue;
        }
        converted.clear();
        chain.Convert(std::u32string_view(text).substr(0, cut), converted, scratch);
        engine_->target.Encode(converted, out);
        text.erase(0, cut);
    }
    return out;
}

std::size_t PhraseConverter::SafeCut(std::string_view bytes) const {
    return FindSeam(*engine_, bytes).cut;
}

} // namespace pageloom
