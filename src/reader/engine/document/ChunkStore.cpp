#include "reader/engine/document/ChunkStore.h"

#include <algorithm>

namespace pageloom {

int ChunkCountFor(std::uintmax_t length) {
    std::uintmax_t n = (length + ChunkSize - 1) / ChunkSize;
    return static_cast<int>(std::clamp<std::uintmax_t>(n, 1, MaxChunkCount));
}

std::string_view ChunkOf(std::string_view text, int i) {
    const std::size_t from = std::min(text.size(), (i - 1) * ChunkSize);
    return text.substr(from, ChunkSize);
}

void ChunkStore::SetRawText(std::string_view text) {
    ChunkCount = ChunkCountFor(text.size());
    for (int i = 1; i <= ChunkCount; ++i)
        Raw(i).assign(ChunkOf(text, i));
}

void ChunkStore::CopyRawToProcessed() {
    for (int i = 1; i <= ChunkCount; ++i)
        Processed(i) = Raw(i);
}

} // namespace pageloom
