/*
 * Feeds bytes through the converter in pieces: the bytes up to each safe cut are converted as a
 * whole, the rest waits in pending_, and NextCut keeps the bytes of the open character in
 * undecided_.
 */
#include "reader/engine/phrases/PhraseConversion.h"

#include "reader/engine/phrases/SeamSearch.h"

namespace pageloom {

PhraseStream::PhraseStream(const PhraseConverter& converter) : converter_(&converter) {}

std::string PhraseStream::Feed(std::string_view bytes) {
    const std::size_t cut = NextCut(converter_->engine(), undecided_, bytes);
    if (cut == std::string_view::npos) {
        pending_.append(bytes);
        return {};
    }
    pending_.append(bytes.substr(0, cut));
    std::string out = converter_->Convert(pending_);
    // The bytes after the cut begin the next pending text.
    pending_.assign(bytes.substr(cut));
    return out;
}

std::string PhraseStream::Finish() {
    std::string out = converter_->Convert(pending_);
    pending_.clear();
    undecided_.clear();
    return out;
}

} // namespace pageloom
