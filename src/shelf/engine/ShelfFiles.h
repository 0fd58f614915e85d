// Where the bookshelf's two list files live and how they are read and written. Every write
// replaces the whole file atomically, so a crash or a full disk leaves the old list whole.
#pragma once

#include "core/files/FileError.h"
#include "shelf/engine/ShelfLists.h"

#include <string>

namespace pageloom {

class ShelfFiles {
public:
    // The list files in `folder`, which must exist for anything to be written.
    explicit ShelfFiles(const std::string& folder);

    const std::string& BookListPath() const { return bookList_; }
    const std::string& CoverListPath() const { return coverList_; }

    // First start: when neither file exists, both are written from the reset templates, as
    // an installation would have shipped them. A single missing file is left missing. Clears
    // away what a killed write left beside either file.
    FileStatus CreateMissing() const;

    // The book list or the cover list; a missing or unreadable file gives the error that
    // opening it failed.
    FileResult<LineList> LoadBooks() const { return Load(bookList_); }
    FileResult<LineList> LoadCovers() const { return Load(coverList_); }

    // All positions of the list, as an edit rewrites them (no line break after the last).
    FileStatus SaveBooks(const LineList& books) const;
    FileStatus SaveCovers(const LineList& covers) const;

    // Both files back to the reset templates.
    FileStatus Reset() const;

private:
    static FileResult<LineList> Load(const std::string& path);

    std::string bookList_;
    std::string coverList_;
};

} // namespace pageloom
