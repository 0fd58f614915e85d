/*
 * Keeps the recent-file list in memory and in the registry's FileKey. order_ maps each list
 * position to a storage slot, entries_ holds the paths read through it, and RecentPosition_ marks
 * the entry on show. Every public change except ClearAll runs through Update, which reloads the
 * stored list inside one Registry::Update before changing it, so entries are found again by path.
 * MoveToTop and RemoveAt rotate slots within order_, so it stays a permutation and slots past the
 * last entry are not used by the list.
 */
#include "reader/engine/session/RecentFiles.h"

#include "reader/engine/session/Bookmarks.h"
#include "reader/engine/session/RegistryLayout.h"

#include <algorithm>
#include <utility>

namespace pageloom {
void RecentFiles::Load() {
    std::array<bool, MaxEntries> used{};
    std::vector<int> unset;
    for (int p = 0; p < MaxEntries; ++p) {
        const int slot = ReadRegInt(reg_, FileKey, RecentOrderValue(p), -1);
        if (slot >= 0 && slot < MaxEntries && !used[slot]) {
            used[slot] = true;
            order_[p] = slot;
        } else {
            unset.push_back(p);
        }
    }
    // Each queued position takes the lowest unused slot. free only moves forward because used
    // slots stay used, and the queued positions are exactly as many as the unused slots, so it
    // never passes 49. Example: if position 1 repeats position 0's slot 3 and slot 0 is unused,
    // position 1 gets slot 0.
    int free = 0;
    for (int p : unset) {
        while (used[free])
            ++free;
        used[free] = true;
        order_[p] = free;
    }
    entries_.clear();
    // Reading stops at the first empty path, so a slot emptied by RemoveAt ends the list.
    for (int p = 0; p < MaxEntries; ++p) {
        std::string path = ReadRegStr(reg_, FileKey, RecentPathValue(order_[p]), "");
        if (path.empty())
            break;
        entries_.push_back(std::move(path));
    }
}

void RecentFiles::Update(const std::function<void()>& change) {
    reg_.Update([&] {
        Reload();
        change();
    });
}

void RecentFiles::Reload() {
    // The path on show is taken before the reload and looked up after it, so the position follows
    // its entry after another reader's change, or becomes -1 when the entry is gone.
    const std::string onShow = RecentPosition_ >= 0 ? entries_[RecentPosition_] : "";
    Load();
    RecentPosition_ = RecentPosition_ >= 0 ? Find(onShow) : -1;
}

std::string RecentFiles::Caption(int position) const {
    return std::to_string(position + 1) + ") " + entries_[position];
}

EncodingChoice RecentFiles::Encoding(int position) const {
    const std::string name = ReadRegStr(reg_, FileKey, RecentEncodingValue(Slot(position)), "");
    return ParseEncodingChoice(name).value_or(EncodingChoice::Auto);
}

void RecentFiles::SetEncoding(const std::string& path, EncodingChoice choice) {
    WriteSlotValue(path, RecentEncodingValue, std::string(EncodingChoiceName(choice)));
}

std::string RecentFiles::Chapters(int position) const {
    return ReadRegStr(reg_, FileKey, RecentChaptersValue(Slot(position)), "");
}

void RecentFiles::SetChapters(const std::string& path, const std::string& setting) {
    WriteSlotValue(path, RecentChaptersValue, setting);
}

int RecentFiles::Page(int position) const {
    const int page = ReadRegInt(reg_, FileKey, RecentPageValue(Slot(position)), 0);
    return RecentPageRange.Contains(page) ? page : 0;
}

void RecentFiles::SetPage(const std::string& path, int page) {
    if (RecentPageRange.Contains(page))
        WriteSlotValue(path, RecentPageValue, std::to_string(page));
}

void RecentFiles::WriteSlotValue(const std::string& path, std::string (*value)(int slot),
                                 const std::string& text) {
    Update([&] {
        const int position = Find(path);
        if (position < 0)
            return;
        const std::string name = value(Slot(position));
        if (ReadRegStr(reg_, FileKey, name, "") != text)
            WriteRegStr(reg_, FileKey, name, text);
    });
}

int RecentFiles::Find(const std::string& path) const {
    auto it = std::find(entries_.begin(), entries_.end(), path);
    return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

void RecentFiles::WriteOrder(int from, int to) {
    for (int p = from; p <= to; ++p)
        WriteRegInt(reg_, FileKey, RecentOrderValue(p), order_[p]);
}

void RecentFiles::WritePath(int slot, const std::string& path) {
    WriteRegStr(reg_, FileKey, RecentPathValue(slot), path);
}

void RecentFiles::PutOnTop(const std::string& path, bool clearBookmarks) {
    Update([&] { MoveToTop(path, clearBookmarks); });
}

void RecentFiles::MoveToTop(const std::string& path, bool clearBookmarks) {
    const int found = Find(path);
    // A new path uses position 49. When the list is full, that position holds the 50th entry,
    // which RemoveAt drops. Otherwise it holds an unused slot and RemoveAt does nothing. last
    // bounds the rotation: up to the moved entry, or across all 50 positions.
    const int p = found >= 0 ? found : MaxEntries - 1;
    const int last = found >= 0 ? Count() - 1 : MaxEntries - 1;
    const int slot = order_[p];

    RemoveAt(p);
    if (found < 0 || clearBookmarks)
        Bookmarks::ClearSlot(reg_, slot);
    if (found < 0)
        for (auto value : {RecentEncodingValue, RecentChaptersValue, RecentPageValue})
            if (!ReadRegStr(reg_, FileKey, value(slot), "").empty())
                WriteRegStr(reg_, FileKey, value(slot), "");

    entries_.insert(entries_.begin(), path);
    // For a path that was listed, this keeps the recent position on its entry. One before p moves
    // down one place. One after p keeps its place after RemoveAt's decrement. The moved entry
    // itself, set to -1 by RemoveAt, becomes 0.
    ++RecentPosition_;
    // RemoveAt has already put slot at position last; shifting 0..last-1 up one and putting slot
    // at 0 keeps the permutation. Example: order 5,1,9 with the path at position 2 becomes 9,5,1.
    for (int q = last - 1; q >= 0; --q)
        order_[q + 1] = order_[q];
    order_[0] = slot;
    WriteOrder(0, last);
    WritePath(slot, path);
}

void RecentFiles::DeleteNewItem(int position) {
    if (position < 0 || position >= Count())
        return;
    const std::string path = entries_[position];
    // The path is found again in the reloaded list, so the file removed is the one chosen; if it
    // is gone, Find gives -1 and RemoveAt does nothing.
    Update([&] { RemoveAt(Find(path)); });
}

void RecentFiles::RemoveAt(int position) {
    if (position < 0 || position >= Count())
        return;
    const int slot = order_[position];
    const int last = Count() - 1;
    for (int q = position; q < last; ++q)
        order_[q] = order_[q + 1];
    order_[last] = slot;
    WriteOrder(position, last);
    WritePath(slot, "");
    entries_.erase(entries_.begin() + position);
    if (RecentPosition_ == position)
        RecentPosition_ = -1;
    else if (RecentPosition_ > position)
        --RecentPosition_;
}

void RecentFiles::ClearAll() {
    reg_.Update([&] {
        EraseRegKey(reg_, FileKey);
        EraseRegKey(reg_, LabelKey);
        for (int p = 0; p < MaxEntries; ++p)
            order_[p] = p;
        WriteOrder(0, MaxEntries - 1);
        entries_.clear();
        RecentPosition_ = -1;
    });
}

void RecentFiles::ClearRange(int first, int second) {
    // Turns the 1-based numbers into positions from..to-1, capped at Count(). Example: first 5,
    // second 2 with 10 entries gives from 1 and to 5, removing entries 2 to 5. A number below 1,
    // or a start beyond the list, removes nothing.
    const int from = std::min(first, second) - 1;
    const int to = std::min(Count(), std::max(first, second));
    if (from < 0 || from >= to)
        return;
    const std::vector<std::string> paths(entries_.begin() + from, entries_.begin() + to);
    Update([&] {
        for (const std::string& path : paths)
            RemoveAt(Find(path));
    });
}

} // namespace pageloom
