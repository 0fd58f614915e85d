// The recent-file list: up to 50 documents, newest first, each kept in one of 50 storage
// slots of the registry together with its bookmarks. The slot order maps list positions to
// slots and is always a permutation of 0..49. Every change is written when it is made.
//
// Several readers may share the registry. Every change is one read-modify-write of the stored
// list (Registry::Update): the list is read again, changed and written while no other reader
// writes, so the stored list stays whole whatever the interleaving. Changes name entries by
// their paths, so an entry another reader moved meanwhile is still the one changed.
#pragma once

#include "core/settings/Registry.h"
#include "core/text/TextEncoding.h"

#include <array>
#include <cassert>
#include <functional>
#include <string>
#include <vector>

namespace pageloom {

class RecentFiles {
public:
    static constexpr int MaxEntries = 50;

    explicit RecentFiles(Registry& reg) : reg_(reg) {}

    // Reads the slot order and the list, up to the first empty path. A stored order that is
    // not a permutation of 0..49 is mended: its first valid use of each slot is kept and the
    // unused slots fill the other positions in increasing order.
    void Load();

    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& GetIndexFilename(int position) const { return entries_[position]; }
    // The menu caption of an entry: "N) path" with N = position + 1.
    std::string Caption(int position) const;
    // The storage slot of a position.
    int Slot(int position) const { return order_[position]; }
    // The encoding the reader chose for the file of an entry: Auto until one is chosen, and
    // again once the entry's slot is given to another file.
    EncodingChoice Encoding(int position) const;
    // Remembers the encoding chosen for a listed path (nothing when it is not listed).
    void SetEncoding(const std::string& path, EncodingChoice choice);
    // How the table of contents of an entry's file is made, as the chapters feature stores it:
    // empty until the reader chooses, and again once the slot is given to another file.
    std::string Chapters(int position) const;
    // Remembers that for a listed path (nothing when it is not listed).
    void SetChapters(const std::string& path, const std::string& setting);
    // The left page the reader last showed of an entry's file, 0 when none is kept: until the
    // reader first leaves the file, and again once the entry's slot is given to another file.
    int Page(int position) const;
    // Keeps the left page of a listed path (nothing when it is not listed, or when the page is
    // outside RecentPageRange). The value is written only when it changes.
    void SetPage(const std::string& path, int page);
    // The position of a path, or -1. File names on Linux are case-sensitive, so paths are
    // compared exactly.
    int Find(const std::string& path) const;

    // The list's side of registering a path: a listed path moves to the top with its slot
    // (its bookmarks cleared when `clearBookmarks`), a new path takes the slot of position
    // 49 with its bookmarks, chosen encoding, chapter choice and kept page cleared. The recent
    // position follows its entry.
    void PutOnTop(const std::string& path, bool clearBookmarks);
    // Removes the entry at a position (nothing when there is none); its slot moves behind
    // the last entry and its path value is emptied. The recent position follows its entry,
    // and becomes -1 when its entry is removed.
    void DeleteNewItem(int position);
    // Empties the list, its registry keys and all bookmarks.
    void ClearAll();
    // Removes the entries numbered `first` to `second` (1-based, either order).
    void ClearRange(int first, int second);

    // Position of the document on show, -1 when it is not listed.
    int RecentPosition() const { return RecentPosition_; }
    // -1 <= position < Count().
    void SetRecentPosition(int position) {
        assert(position >= -1 && position < Count());
        RecentPosition_ = position;
    }

private:
    // Runs `change` on the list as stored now; the recent position follows its entry.
    void Update(const std::function<void()>& change);
    void Reload();
    void MoveToTop(const std::string& path, bool clearBookmarks);
    void RemoveAt(int position);
    void WriteOrder(int from, int to);
    void WritePath(int slot, const std::string& path);
    // Writes a value of a listed path's slot, named by `value(slot)`, when it differs from the
    // stored one.
    void WriteSlotValue(const std::string& path, std::string (*value)(int slot),
                        const std::string& text);

    Registry& reg_;
    std::vector<std::string> entries_;
    std::array<int, MaxEntries> order_{};
    int RecentPosition_ = -1;
};

} // namespace pageloom
