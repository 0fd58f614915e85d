#include "reader/engine/session/RecentFiles.h"

#include "reader/engine/session/Bookmarks.h"
#include "reader/engine/session/RegistryLayout.h"

#include <algorithm>
#include <utility>

namespace pageloom {
void RecentFiles::Load() {
    entries_.clear();
    bool ended = false;
    for (int p = 0; p < MaxEntries; ++p) {
        order_[p] = ReadRegInt(reg_, FileKey, RecentOrderValue(p), -1);
        if (ended)
            continue;
        std::string path = ReadRegStr(reg_, FileKey, RecentPathValue(order_[p]), "");
        if (path.empty())
            ended = true;
        else
            entries_.push_back(std::move(path));
    }
}

std::string RecentFiles::Caption(int position) const {
    return std::to_string(position + 1) + ") " + entries_[position];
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
    const int found = Find(path);
    const int p = found >= 0 ? found : MaxEntries - 1;
    const int last = found >= 0 ? Count() - 1 : MaxEntries - 1;
    const int slot = order_[p];

    DeleteNewItem(p);
    if (found < 0 || clearBookmarks)
        Bookmarks::ClearSlot(reg_, slot);

    entries_.insert(entries_.begin(), path);
    ++RecentPosition_;
    for (int q = last - 1; q >= 0; --q)
        order_[q + 1] = order_[q];
    order_[0] = slot;
    WriteOrder(0, last);
    WritePath(slot, path);
}

void RecentFiles::DeleteNewItem(int position) {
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
    EraseRegKey(reg_, FileKey);
    EraseRegKey(reg_, LabelKey);
    for (int p = 0; p < MaxEntries; ++p)
        order_[p] = p;
    WriteOrder(0, MaxEntries - 1);
    entries_.clear();
    RecentPosition_ = -1;
}

void RecentFiles::ClearRange(int first, int second) {
    int from = first - 1;
    int to = second - 1;
    if (from > to)
        std::swap(from, to);
    for (int i = from; i <= to; ++i)
        DeleteNewItem(from);
}

} // namespace pageloom
