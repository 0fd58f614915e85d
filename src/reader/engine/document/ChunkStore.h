// The open document in memory: two banks of 300 chunk slots, the raw chunks as read
// (after line-break repair) and the processed chunks that are paginated, shown and saved.
//
// The text is kept once: the raw chunks are pieces of the buffer the file was read into, and
// a processed chunk shares its raw chunk's bytes until a step changes it. Only a chunk that
// a step changed holds bytes of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace pageloom {

inline constexpr int ChunkSlots = 300;
inline constexpr int MaxChunkCount = 299;
inline constexpr std::size_t ChunkSize = 95'000;
inline constexpr std::uintmax_t MaxFileSize = MaxChunkCount * ChunkSize; // 28,405,000

// The document name of the clipboard shown as a book; the readme's name is empty.
inline constexpr char ClipboardDocumentName[] = "剪贴板";

// The smallest n with n * 95,000 >= length, at least 1 and at most 299.
int ChunkCountFor(std::uintmax_t length);

// Piece i (1-based) of a text cut at fixed 95,000-byte offsets; empty past the end.
std::string_view ChunkOf(std::string_view text, int i);

// The bytes of one chunk, shared by every copy of it until one of them is edited. Copying a
// chunk copies no bytes.
class Chunk {
public:
    Chunk() = default;
    Chunk(std::string text) : own_(std::make_shared<std::string>(std::move(text))) {}
    Chunk(std::string_view text) : Chunk(std::string(text)) {}
    Chunk(const char* text) : Chunk(std::string(text)) {}
    // A piece of a buffer that `owner` keeps alive.
    Chunk(std::shared_ptr<const void> owner, std::string_view piece)
        : owner_(std::move(owner)), piece_(piece) {}

    // Valid until this chunk is edited or assigned.
    std::string_view Text() const { return own_ ? std::string_view(*own_) : piece_; }
    operator std::string_view() const { return Text(); }
    std::size_t size() const { return Text().size(); }
    bool empty() const { return Text().empty(); }

    // The bytes as this chunk's own text, copied first when they are shared; the reference is
    // valid until the chunk is copied, assigned or destroyed.
    std::string& Edit();

    friend bool operator==(const Chunk& chunk, std::string_view text) {
        return chunk.Text() == text;
    }
    friend std::ostream& operator<<(std::ostream& out, const Chunk& chunk);

private:
    std::shared_ptr<std::string> own_;  // text of its own, shared with copies of this chunk
    std::shared_ptr<const void> owner_; // keeps piece_ valid
    std::string_view piece_;
};

struct ChunkStore {
    // Chunk i (1-based, as the rest of the reader counts) lives at index i - 1.
    std::array<Chunk, ChunkSlots> raw;
    std::array<Chunk, ChunkSlots> processed;
    int ChunkCount = 1;

    Chunk& Raw(int i) { return raw[i - 1]; }
    const Chunk& Raw(int i) const { return raw[i - 1]; }
    Chunk& Processed(int i) { return processed[i - 1]; }
    const Chunk& Processed(int i) const { return processed[i - 1]; }

    // Cuts `text` at fixed 95,000-byte offsets into the raw chunks (at most 299 of them;
    // the rest is dropped) and sets ChunkCount.
    void SetRawText(std::string_view text);
    // The same for a text already in a buffer that `owner` keeps alive: the chunks are pieces
    // of it.
    void SetRawText(std::shared_ptr<const void> owner, std::string_view text);
    // Makes processed chunks 1..ChunkCount share the raw chunks' bytes.
    void CopyRawToProcessed();
};

} // namespace pageloom
