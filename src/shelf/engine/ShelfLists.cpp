/*
 * Splits a list file into lines, reads and sets lines by position, and joins them back together.
 * It also builds the two reset templates and applies the add/modify dialog's fields to a slot's
 * two lines of the book list.
 */
#include "shelf/engine/ShelfLists.h"

#include <cassert>

namespace pageloom {
namespace {

std::string Section(int slot) {
    return "[book" + std::to_string(slot) + "]\r\n";
}

} // namespace

LineList::LineList(std::string_view bytes) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        // Example: the bytes a CR LF b LF LF c give the lines a, b, empty, c; a CR LF pair counts
        // as one break, not two.
        lines_.emplace_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last break adds a line, so empty bytes give no lines.
    if (start < bytes.size())
        lines_.emplace_back(bytes.substr(start));
}

std::string LineList::Line(int position) const {
    assert(position >= 0);
    return position < Count() ? lines_[position] : std::string();
}

void LineList::SetLine(int position, std::string text) {
    assert(position >= 0);
    if (position >= Count())
        lines_.resize(position + 1);
    lines_[position] = std::move(text);
}

std::string LineList::Text(int positions) const {
    std::string text;
    for (int i = 0; i < positions; ++i) {
        // With positions 3 and one stored line x, the result is x CR LF CR LF.
        if (i > 0)
            text += "\r\n";
        text += Line(i);
    }
    return text;
}

std::string BookListTemplate() {
    std::string text;
    for (int slot = 1; slot <= ShelfSlots; ++slot)
        text += Section(slot) + (slot < ShelfSlots ? "\r\n\r\n" : "\r\n");
    return text;
}

std::string CoverListTemplate() {
    std::string text;
    for (int slot = 1; slot <= ShelfSlots; ++slot)
        text += (slot > 1 ? "\r\n" : "") + Section(slot);
    return text;
}

BookEdit EditBook(LineList& books, int slot, const std::string& name, const std::string& path) {
    assert(slot >= 1 && slot <= ShelfSlots);
    if (name.empty()) {
        books.SetLine(NameLine(slot), "");
        books.SetLine(PathLine(slot), "");
        return BookEdit::Cleared;
    }
    // Reached only with a non-empty name, so an empty name clears the slot whatever the path says.
    if (path.empty())
        return BookEdit::PathMissing;
    books.SetLine(NameLine(slot), name);
    books.SetLine(PathLine(slot), path);
    return BookEdit::Stored;
}

} // namespace pageloom
