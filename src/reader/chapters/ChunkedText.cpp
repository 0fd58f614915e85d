/*
 * Records where each memo begins within the whole text, plus its total size, so Start and Each can
 * map offsets to memos.
 */
#include "reader/chapters/ChunkedText.h"

namespace pageloom {

ChunkedText::ChunkedText(std::span<const std::string_view> memos) : memos_(memos) {
    starts_.reserve(memos.size() + 1);
    std::size_t offset = 0;
    starts_.push_back(0);
    // Memos of 3 and 5 bytes give starts_ {0, 3, 8}, so memo 1 spans offsets [3, 8).
    for (std::string_view memo : memos)
        starts_.push_back(offset += memo.size());
}

} // namespace pageloom
