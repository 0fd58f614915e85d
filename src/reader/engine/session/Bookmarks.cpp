/*
 * Keeps a document's bookmark table in memory and mirrors each change into the registry slot given
 * by Load, so Load comes before anything is stored; with slot -1 or before any Load, changes stay
 * in memory. The stored list ends at its first page below 1, which is why a removal rewrites every
 * entry after the removed one. CheckSpread, run per spread, sets the ribbon flag that gates Add,
 * Rename, Delete and the menu state.
 */
#include "reader/engine/session/Bookmarks.h"

#include "reader/engine/session/RegistryLayout.h"

namespace pageloom {

void Bookmarks::ClearSlot(Registry& reg, int slot) {
    for (int j = 0; j < MaxBookmarks; ++j) {
        WriteRegInt(reg, LabelKey, BookmarkPageValue(slot, j), 0);
        WriteRegStr(reg, LabelKey, BookmarkDescriptionValue(slot, j), "");
    }
}

void Bookmarks::Load(Registry& reg, int slot) {
    reg_ = &reg;
    // Any negative slot becomes -1, the in-memory-only case.
    slot_ = slot < 0 ? -1 : slot;
    entries_.clear();
    onSpread_ = false;
    ribbonTip_.clear();
    if (slot_ < 0)
        return;
    for (int j = 0; j < MaxBookmarks; ++j) {
        int page = ReadRegInt(reg, LabelKey, BookmarkPageValue(slot_, j), 0);
        // Reading stops at the first empty entry, so entries stored after a gap in the slot are
        // never loaded.
        if (page < 1)
            break;
        entries_.push_back(
            {page, ReadRegStr(reg, LabelKey, BookmarkDescriptionValue(slot_, j), "")});
    }
}

bool Bookmarks::OnPages(const Bookmark& entry, int leftPage) {
    return entry.page == leftPage || entry.page == leftPage + 1;
}

void Bookmarks::CheckSpread(int leftPage, bool documentNamed) {
    // The flag is cleared before the test, so an unnamed document never shows the ribbon; the tip
    // keeps its old text when no entry matches.
    onSpread_ = false;
    if (!documentNamed)
        return;
    for (const Bookmark& entry : entries_) {
        if (OnPages(entry, leftPage)) {
            onSpread_ = true;
            ribbonTip_ = entry.description;
            return;
        }
    }
}

void Bookmarks::Store(int index) {
    if (reg_ == nullptr || slot_ < 0)
        return;
    const Bookmark empty;
    // An index past the end stores page 0 and an empty text, which ends the stored list at that
    // index.
    const Bookmark& entry = index < static_cast<int>(entries_.size()) ? entries_[index] : empty;
    WriteRegInt(*reg_, LabelKey, BookmarkPageValue(slot_, index), entry.page);
    WriteRegStr(*reg_, LabelKey, BookmarkDescriptionValue(slot_, index), entry.description);
}

void Bookmarks::Remove(int index) {
    const int formerLast = static_cast<int>(entries_.size()) - 1;
    entries_.erase(entries_.begin() + index);
    // Example: with three entries, removing index 0 rewrites the old entries 1 and 2 at indexes 0
    // and 1, then stores index 2 empty.
    for (int j = index; j < formerLast; ++j)
        Store(j);
    Store(formerLast); // now past the end: stored empty, so the stored list ends here
}

Bookmarks::AddResult Bookmarks::Add(Prompts& prompts, bool documentNamed, int leftPage) {
    // One bookmark per spread: a spread that already carries one cannot take another.
    if (!documentNamed || onSpread_)
        return AddResult::NotHere;
    if (static_cast<int>(entries_.size()) >= MaxBookmarks)
        return AddResult::TableFull;
    std::optional<std::string> text =
        prompts.InputText("添加书签", "第" + std::to_string(leftPage) + "页");
    if (!text)
        return AddResult::Cancelled;
    entries_.push_back({leftPage, *text});
    // The new entry is appended, so it is stored at the first unused index.
    Store(static_cast<int>(entries_.size()) - 1);
    ribbonTip_ = *text;
    onSpread_ = true;
    return AddResult::Added;
}

void Bookmarks::Rename(Prompts& prompts, int leftPage) {
    if (!onSpread_)
        return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!OnPages(entries_[i], leftPage))
            continue;
        std::optional<std::string> text = prompts.InputText("修改书签", entries_[i].description);
        // A cancelled prompt skips only this entry; the next entry on the spread is still offered.
        if (!text)
            continue;
        entries_[i].description = *text;
        if (reg_ != nullptr && slot_ >= 0)
            WriteRegStr(*reg_, LabelKey, BookmarkDescriptionValue(slot_, static_cast<int>(i)),
                        *text);
        ribbonTip_ = *text;
    }
}

void Bookmarks::Delete(Prompts& prompts, int leftPage) {
    if (!onSpread_)
        return;
    // A removal moves the next entry into index i, so i only advances past kept entries.
    for (std::size_t i = 0; i < entries_.size();) {
        if (OnPages(entries_[i], leftPage) &&
            prompts.AskOkCancel("删除书签《" + entries_[i].description + "》吗？")) {
            Remove(static_cast<int>(i));
            // The flag is cleared even when other entries on the spread remain; the next
            // CheckSpread sets it again.
            onSpread_ = false;
        } else {
            ++i;
        }
    }
}

std::optional<int> Bookmarks::Jump(Prompts& prompts, int index, int pageCount) {
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return std::nullopt;
    // A page within the count is returned as it is; a page beyond it is offered for deletion, and
    // nothing is returned either way.
    if (entries_[index].page <= pageCount)
        return entries_[index].page;
    if (prompts.AskOkCancel("此书签指向一个无效页码，是否删除此书签？"))
        Remove(index);
    return std::nullopt;
}

BookmarkMenuState Bookmarks::MenuState(bool documentNamed, int leftPage) const {
    BookmarkMenuState state;
    state.bookmarksEnabled = documentNamed;
    // Add stays enabled without a document; Add itself then answers NotHere.
    state.addEnabled = !onSpread_;
    state.editEnabled = onSpread_;
    state.deleteEnabled = onSpread_;
    state.jumpEnabled = documentNamed && !entries_.empty();
    state.bold.reserve(entries_.size());
    for (const Bookmark& entry : entries_)
        state.bold.push_back(OnPages(entry, leftPage));
    return state;
}

} // namespace pageloom
