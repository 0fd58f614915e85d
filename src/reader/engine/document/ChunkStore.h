// The open document in memory: two banks of 300 chunk slots, the raw chunks as read
// (after line-break repair) and the processed chunks that are paginated, shown and saved.
//
// The text is kept once: the raw chunks are pieces of the buffer the file was read into, and
// a processed chunk shares its raw chunk's bytes until a step changes it. Only a chunk that
// a step changed holds bytes of its own.
#pragma once

#include "core/text/TextEncoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace pageloom {

inline constexpr int ChunkSlots = 300;
inline constexpr int MaxChunkCount = 299;
inline constexpr std::size_t ChunkSize = 95'000;
inline constexpr std::uintmax_t MaxFileSize = MaxChunkCount * ChunkSize; // 28,405,000

// The document name of the clipboard shown as a book; the readme's name is empty.
inline constexpr char ClipboardDocumentName[] = "剪贴板";

// The smallest n with n * 95,000 >= length, at least 1 and at most 299: the chunks of a text
// of that length (one fewer when the last cut, moved on past a character, takes the rest).
int ChunkCountFor(std::uintmax_t length);

// Piece i (1-based) of a text cut at fixed 95,000-byte offsets; empty past the end.
std::string_view ChunkOf(std::string_view text, int i);

// The bytes of one chunk: a piece of a buffer shared with other chunks, or text of its own.
// Copying a piece copies no bytes; copying a chunk with text of its own copies the text,
// unless the copy is made with Share().
class Chunk {
public:
    Chunk() = default;
    Chunk(std::string text) : bytes_(std::move(text)) {}
    Chunk(std::string_view text) : bytes_(std::string(text)) {}
    Chunk(const char* text) : bytes_(std::string(text)) {}
    // A piece of a buffer that `owner` keeps alive.
    Chunk(std::shared_ptr<const void> owner, std::string_view piece)
        : bytes_(Piece{std::move(owner), piece}) {}

    // Valid until this chunk is edited, assigned or shared.
    std::string_view Text() const;
    operator std::string_view() const { return Text(); }
    std::size_t size() const { return Text().size(); }
    bool empty() const { return Text().empty(); }

    // The bytes as this chunk's own text, copied first when they are a shared piece; the
    // reference is valid until the chunk is assigned, shared or destroyed.
    std::string& Edit();

    // A chunk with the same bytes that copies none of them: text of this chunk's own moves
    // into a buffer that both chunks keep alive.
    Chunk Share();

    friend bool operator==(const Chunk& chunk, std::string_view text) {
        return chunk.Text() == text;
    }
    friend std::ostream& operator<<(std::ostream& out, const Chunk& chunk);

private:
    struct Piece {
        std::shared_ptr<const void> owner; // keeps `bytes` valid
        std::string_view bytes;
    };
    // Text of its own lives in the chunk itself rather than behind a shared pointer: the
    // pipeline replaces every chunk of a 28 MB document one after the other, and a small
    // control block between each two texts would keep the heap from joining the freed texts
    // into holes large enough for the next ones.
    std::variant<std::string, Piece> bytes_;
};

struct ChunkStore {
    // Chunk i (1-based, as the rest of the reader counts) lives at index i - 1.
    std::array<Chunk, ChunkSlots> raw;
    std::array<Chunk, ChunkSlots> processed;
    int ChunkCount = 1;
    // The encoding of the file the text was read from (the text itself is GB18030), in which
    // it is saved again.
    SourceEncoding encoding;

    Chunk& Raw(int i) { return raw[i - 1]; }
    const Chunk& Raw(int i) const { return raw[i - 1]; }
    Chunk& Processed(int i) { return processed[i - 1]; }
    const Chunk& Processed(int i) const { return processed[i - 1]; }

    // Cuts `text` into the raw chunks (at most 299 of them; the rest is dropped) and sets
    // ChunkCount. The encoding becomes GB18030. The cuts lie at multiples of `size` (95,000
    // bytes; tests cut smaller), each moved on to the next place between characters that
    // does not part a CR from its LF (CutBetweenCharacters): every chunk holds whole
    // characters and whole line ends, so that repairing and converting the chunks one by one
    // neither doubles a line end nor breaks a character at a seam. A chunk is 95,000 bytes, up
    // to three more, or as many fewer as the one before took more.
    void SetRawText(std::string_view text, std::size_t size = ChunkSize);
    // The same for a text already in a buffer that `owner` keeps alive: the chunks are pieces
    // of it.
    void SetRawText(std::shared_ptr<const void> owner, std::string_view text,
                    std::size_t size = ChunkSize);
    // Makes processed chunks 1..ChunkCount share the raw chunks' bytes (see Chunk::Share).
    void CopyRawToProcessed();
};

} // namespace pageloom
