/*
 * Turns an archive's listed entry names into chooser rows, joins a row into an "archive|entry"
 * reference, and splits a reference back into archive and entry with "/" separators.
 */
#include "reader/engine/document/ArchiveReference.h"

#include "reader/engine/document/NovelFiles.h"

#include <cassert>

namespace pageloom {

std::vector<ArchiveRow> ArchiveRows(const std::vector<std::string>& names, bool showAll) {
    std::vector<ArchiveRow> rows;
    for (const std::string& name : names) {
        if (name.empty() || name.back() == '/')
            continue;
        const std::size_t slash = name.rfind('/');
        ArchiveRow row;
        // With no slash the whole name is the file name and Folder stays empty; "doc/b.htm" gives
        // "b.htm" and Folder "doc\".
        row.FileName = slash == std::string::npos ? name : name.substr(slash + 1);
        if (!showAll && !IsNovelFile(row.FileName))
            continue;
        if (slash != std::string::npos) {
            row.Folder = name.substr(0, slash + 1);
            for (char& c : row.Folder)
                if (c == '/')
                    c = '\\';
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string ArchiveReference(const std::string& archive, const ArchiveRow& row) {
    const std::string joined = archive + "|" + row.Folder + row.FileName;
    std::string reference;
    reference.reserve(joined.size());
    // Each byte below 0x20 is dropped, whether it came from the archive path or the entry; bytes
    // above 0x7F are kept as they are.
    for (char c : joined)
        if (static_cast<unsigned char>(c) >= 0x20)
            reference += c;
    return reference;
}

bool IsArchiveReference(const std::string& path) {
    return path.find('|') != std::string::npos;
}

ArchiveEntryPath SplitArchiveReference(const std::string& reference) {
    // Splitting at the first bar leaves any later bar inside the entry.
    const std::size_t bar = reference.find('|');
    assert(bar != std::string::npos);
    ArchiveEntryPath path{reference.substr(0, bar), reference.substr(bar + 1)};
    for (char& c : path.entry)
        if (c == '\\')
            c = '/';
    return path;
}

} // namespace pageloom
