/*
 * Chunk arithmetic and the chunk banks: a text is cut into raw chunks that are pieces of one
 * shared buffer, processed chunks share those bytes, and Edit gives a chunk bytes of its own only
 * when a step changes it.
 */
#include "reader/engine/document/ChunkStore.h"

#include <algorithm>
#include <ostream>

namespace pageloom {

int ChunkCountFor(std::uintmax_t length) {
    // Rounds up, then clamps: length 0 gives 1, 190,001 gives 3, and anything longer than 299
    // chunks gives 299.
    std::uintmax_t n = (length + ChunkSize - 1) / ChunkSize;
    return static_cast<int>(std::clamp<std::uintmax_t>(n, 1, MaxChunkCount));
}

std::string_view ChunkOf(std::string_view text, int i) {
    // The start is clamped to the text size, so an index past the end yields an empty view rather
    // than an out-of-range substr.
    const std::size_t from = std::min(text.size(), (i - 1) * ChunkSize);
    return text.substr(from, ChunkSize);
}

std::string_view Chunk::Text() const {
    if (const Piece* piece = std::get_if<Piece>(&bytes_))
        return piece->bytes;
    return std::get<std::string>(bytes_);
}

std::string& Chunk::Edit() {
    if (const Piece* piece = std::get_if<Piece>(&bytes_))
        bytes_ = std::string(piece->bytes);
    return std::get<std::string>(bytes_);
}

Chunk Chunk::Share() {
    if (std::string* own = std::get_if<std::string>(&bytes_)) {
        // The chunk's own text moves into a shared buffer, and the view is taken from that buffer,
        // so the returned copy and this chunk point at the same bytes.
        auto text = std::make_shared<const std::string>(std::move(*own));
        const std::string_view bytes = *text;
        bytes_ = Piece{std::move(text), bytes};
    }
    return *this;
}

std::ostream& operator<<(std::ostream& out, const Chunk& chunk) {
    return out << chunk.Text();
}

void ChunkStore::SetRawText(std::string_view text, std::size_t size) {
    // The last chunk may take the rest of a character cut by the end of what it may hold.
    const std::string_view kept = text.substr(0, MaxChunkCount * size + 3);
    auto buffer = std::make_shared<const std::string>(kept);
    SetRawText(buffer, *buffer, size);
}

void ChunkStore::SetRawText(std::shared_ptr<const void> owner, std::string_view text,
                            std::size_t size) {
    encoding = {};
    ChunkCount = 0;
    std::size_t from = 0;
    std::size_t cut = 0;
    // A do-while so that an empty text still becomes one empty chunk, leaving ChunkCount at least
    // 1.
    do {
        // A cut that the chunk before moved past is left out (only with chunks of a few bytes).
        while (cut <= from)
            cut += size;
        const std::size_t to =
            cut >= text.size() ? text.size() : CutBetweenCharacters(text, from, cut);
        Raw(++ChunkCount) = Chunk(owner, text.substr(from, to - from));
        from = to;
    } while (from < text.size() && ChunkCount < MaxChunkCount);
}

void ChunkStore::CopyRawToProcessed() {
    // Processed slots past ChunkCount keep whatever they held.
    for (int i = 1; i <= ChunkCount; ++i)
        Processed(i) = Raw(i).Share();
}

} // namespace pageloom
