/*
 * Maps a folder to the two list paths and turns LineList reads and writes into file calls: reads
 * go through ReadRegularFile with a 1 MiB limit, writes through WriteSmallFile with either every
 * position of a list or a reset template.
 */
#include "shelf/engine/ShelfFiles.h"

#include "core/files/RegularFile.h"
#include "core/files/SmallFile.h"

#include <filesystem>
#include <system_error>

namespace pageloom {
namespace {

// A list holds 45 short lines; anything near this size is not one of ours.
constexpr std::uintmax_t MaxListBytes = 1 << 20;

bool Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing; an error other
    // than not-found also counts as existing, and CreateMissing then writes nothing.
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

} // namespace

ShelfFiles::ShelfFiles(const std::string& folder)
    : bookList_(folder + "/tushu.ini"), coverList_(folder + "/images.ini") {}

FileStatus ShelfFiles::CreateMissing() const {
    for (const std::string* path : {&bookList_, &coverList_})
        RemoveLeftoversOf(*path);
    if (Exists(bookList_) || Exists(coverList_))
        return {};
    // Reset writes the book list first; if that write fails, the cover list is not attempted.
    return Reset();
}

FileResult<LineList> ShelfFiles::Load(const std::string& path) {
    FileResult<std::string> bytes = ReadRegularFile(path, "打开文件", MaxListBytes);
    if (!bytes)
        return bytes.error();
    return LineList(bytes.value());
}

FileStatus ShelfFiles::SaveBooks(const LineList& books) const {
    return WriteSmallFile(bookList_, books.Text(BookListPositions));
}

FileStatus ShelfFiles::SaveCovers(const LineList& covers) const {
    return WriteSmallFile(coverList_, covers.Text(CoverListPositions));
}

FileStatus ShelfFiles::Reset() const {
    if (FileStatus books = WriteSmallFile(bookList_, BookListTemplate()); !books)
        return books;
    return WriteSmallFile(coverList_, CoverListTemplate());
}

} // namespace pageloom
