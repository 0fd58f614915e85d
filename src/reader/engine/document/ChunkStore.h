// The open document in memory: two banks of 300 string slots, the raw chunks as read
// (after line-break repair) and the processed chunks that are paginated, shown and saved.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

struct ChunkStore {
    // Chunk i (1-based, as the rest of the reader counts) lives at index i - 1.
    std::array<std::string, ChunkSlots> raw;
    std::array<std::string, ChunkSlots> processed;
    int ChunkCount = 1;

    std::string& Raw(int i) { return raw[i - 1]; }
    const std::string& Raw(int i) const { return raw[i - 1]; }
    std::string& Processed(int i) { return processed[i - 1]; }
    const std::string& Processed(int i) const { return processed[i - 1]; }

    // Cuts `text` at fixed 95,000-byte offsets into the raw chunks (at most 299 of them;
    // the rest is dropped) and sets ChunkCount.
    void SetRawText(std::string_view text);
    // Copies raw chunks 1..ChunkCount into the processed bank.
    void CopyRawToProcessed();
};

} // namespace pageloom
