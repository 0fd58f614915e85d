// "查找..." and "查找下一个": search the document forward from the spread on show, below the
// underline guide. A hit turns to its page and puts the guide under its line.
#pragma once

#include "reader/engine/pages/Search.h"
#include "reader/search/TFormSearch.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <memory>

namespace pageloom {

class AutoPageTurning;
class PageView;

// Turns to the page of a line found in the text and puts the guide under it; automatic turning
// stops, so the line stays on show.
void ShowFoundLine(BookWindow& window, PageView& view, AutoPageTurning& turning, SearchHit hit);

class SearchCommands {
public:
    // Everything given must outlive the commands; they belong to the book.
    SearchCommands(BookWindow& window, PageView& view, AutoPageTurning& turning);

    Command* ItemSearch;     // "查找..." (Ctrl+F3)
    Command* ItemSearchNext; // "查找下一个" (F3)

    void ItemSearchClick();
    void ItemSearchNextClick();
    // Searches for `text` from the reading position; without a hit, says so.
    void DoSearch(const QString& text, bool caseSensitive);

    // The dialog, made on first use and kept for the book's life.
    TFormSearch* FormSearch();

private:
    BookWindow& window_;
    PageView& view_;
    AutoPageTurning& turning_;
    std::unique_ptr<TFormSearch> form_;
};

} // namespace pageloom
