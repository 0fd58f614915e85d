// Archive entry references and the rows of the archive chooser.
//
// A reference names one entry of a ZIP archive: the archive's path, "|", the entry's folder
// inside the archive (backslashes, ending in one; empty at the top) and its file name, as in
// "/books/x.zip|doc\b.htm". The first "|" separates archive and entry.
#pragma once

#include <string>
#include <vector>

namespace pageloom {

// One row of the chooser: an entry's file name and its folder as the reference writes it.
struct ArchiveRow {
    std::string FileName;
    std::string Folder; // backslashes, ending in one; empty at the top level
    bool operator==(const ArchiveRow&) const = default;
};

// The rows for an archive's entry names ("/" separators, as listed): folders (names ending in
// "/") are left out, each name is split at its last "/", and unless `showAll` only the files a
// reader opens are kept (IsNovelFile).
std::vector<ArchiveRow> ArchiveRows(const std::vector<std::string>& names, bool showAll);

// The reference of a row of `archive`, without the bytes below 0x20 the joined text held.
std::string ArchiveReference(const std::string& archive, const ArchiveRow& row);

// True for a path that names an entry of a ZIP archive ("archive|entry").
bool IsArchiveReference(const std::string& path);

struct ArchiveEntryPath {
    std::string archive;
    std::string entry; // "/" separators, as the archive lists it
};

// The archive and the entry of a reference. Before: IsArchiveReference(reference).
ArchiveEntryPath SplitArchiveReference(const std::string& reference);

} // namespace pageloom
