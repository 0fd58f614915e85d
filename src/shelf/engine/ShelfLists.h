// The bookshelf's two list files, "tushu.ini" (the books) and "images.ini" (the covers). Both
// look like INI files but are read and written by line position only: slot n's name and path
// are lines 3n-2 and 3n-1 of the book list, its cover line 2n-1 of the cover list. Text is
// GBK as stored; nothing is trimmed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pageloom {

inline constexpr int ShelfSlots = 15;
inline constexpr int BookListPositions = 3 * ShelfSlots;  // 45
inline constexpr int CoverListPositions = 2 * ShelfSlots; // 30

inline constexpr int NameLine(int slot) {
    return 3 * slot - 2;
}
inline constexpr int PathLine(int slot) {
    return 3 * slot - 1;
}
inline constexpr int CoverLine(int slot) {
    return 2 * slot - 1;
}

// The lines of a list file.
class LineList {
public:
    LineList() = default;
    // The lines of a file's bytes: CR LF, a lone CR and a lone LF each end a line, and a line
    // break at the very end starts no further line.
    explicit LineList(std::string_view bytes);

    // Line `position` (from 0); empty for a position the file does not hold.
    std::string Line(int position) const;
    // Sets line `position`, adding empty lines before it as needed.
    void SetLine(int position, std::string text);
    int Count() const { return static_cast<int>(lines_.size()); }

    // The file as the shelf writes it after an edit: the first `positions` lines (empty where
    // the list is shorter) joined by CR LF, with no line break after the last.
    std::string Text(int positions) const;

private:
    std::vector<std::string> lines_;
};

// The files a reset writes, byte for byte: the fifteen section lines "[bookN]", each followed
// by two empty lines in the book list ("[book15]" by one) and separated by one empty line in
// the cover list, every line ended by CR LF.
std::string BookListTemplate();
std::string CoverListTemplate();

// What confirming a slot's name and path did to the book list.
enum class BookEdit {
    Stored,      // a name and a path: both set
    Cleared,     // an empty name: the slot emptied, whatever the path said
    PathMissing, // a name without a path: nothing changed
};

// Applies the add/modify dialog's fields to slot `slot` (1..ShelfSlots) of `books`; every
// other line stays as it was.
BookEdit EditBook(LineList& books, int slot, const std::string& name, const std::string& path);

} // namespace pageloom
