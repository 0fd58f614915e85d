// The bookmarks of the current document: up to 20 named pages, kept in the registry in the
// storage slot that the recent-file list gives the file, with the flag that tells whether the
// spread on show carries one (the ribbon). Texts are UTF-8.
#pragma once

#include "core/ports/Prompts.h"
#include "core/settings/Registry.h"

#include <optional>
#include <string>
#include <vector>

namespace pageloom {

struct Bookmark {
    int page = 0; // left page of the spread it was added on; 0 = empty
    std::string description;
};

// Enabled states of the bookmark commands in the main popup menu.
struct BookmarkMenuState {
    bool bookmarksEnabled = false; // "书签处理"
    bool addEnabled = false;       // "添加书签..."
    bool editEnabled = false;      // "修改书签..."
    bool deleteEnabled = false;    // "删除书签..."
    bool jumpEnabled = false;      // "指定书签"
    std::vector<bool> bold;        // one per entry: drawn as the default item
};

class Bookmarks {
public:
    static constexpr int MaxBookmarks = 20;

    // Writes page 0 and an empty description for all entries of the slot.
    static void ClearSlot(Registry& reg, int slot);

    // Replaces the table by the entries stored in `slot`, read in order up to the first whose
    // page is below 1. Later changes are stored in that slot; with slot -1 they are kept in
    // memory only. Clears the spread flag.
    void Load(Registry& reg, int slot);

    const std::vector<Bookmark>& Entries() const { return entries_; }
    int Slot() const { return slot_; }

    // Run after each redraw: the flag is set when a document is named (and it is not the
    // clipboard) and some entry is on the spread leftPage/leftPage+1; the ribbon's tooltip
    // becomes the description of the first such entry.
    void CheckSpread(int leftPage, bool documentNamed);
    bool OnSpread() const { return onSpread_; }
    const std::string& RibbonTip() const { return ribbonTip_; }
    bool RibbonVisible(bool editMode) const { return onSpread_ && !editMode; }

    // "添加书签...": asks for a description (offering 第<page>页) and appends a bookmark on
    // the spread, unless there is no document, the spread carries one already, or the table
    // is full (the caller then shows TableFullText).
    enum class AddResult { Added, NotHere, Cancelled, TableFull };
    AddResult Add(Prompts& prompts, bool documentNamed, int leftPage);
    static constexpr char TableFullText[] = "没有空余书签可供添加，请删除部分书签。";
    // "修改书签...": asks for a new description of each bookmark on the spread.
    void Rename(Prompts& prompts, int leftPage);
    // "删除书签...": offers each bookmark on the spread for deletion.
    void Delete(Prompts& prompts, int leftPage);
    // A click on entry `index` of "指定书签": the page to go to, or nothing. A bookmark beyond
    // the page count is offered for deletion instead.
    std::optional<int> Jump(Prompts& prompts, int index, int pageCount);

    BookmarkMenuState MenuState(bool documentNamed, int leftPage) const;

private:
    static bool OnPages(const Bookmark& entry, int leftPage);
    void Store(int index);
    void Remove(int index);

    std::vector<Bookmark> entries_;
    Registry* reg_ = nullptr;
    int slot_ = -1;
    bool onSpread_ = false;
    std::string ribbonTip_;
};

} // namespace pageloom
