/*
 * Serves archive entries to the document loader: a modal chooser picks the entries, and each entry
 * is extracted into the archive temp folder, with each extraction outcome turned into a file
 * result.
 */
#include "reader/archives/ZipArchives.h"

#include "platform/ZipArchive.h"
#include "reader/archives/TFormZipPrev.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/document/DocumentLoader.h"

#include <algorithm>

namespace pageloom {

std::optional<std::vector<std::string>> ZipArchives::ChooseEntries(const std::string& archive) {
    std::vector<std::string> chosen;
    if (!ChooseArchiveEntries(window_.Widget(), archive, chosen))
        return std::nullopt;
    // Only after a confirmed choice is the book shown again; Cancel returns before this.
    window_.ShowMainForm();
    return chosen;
}

FileResult<std::string> ZipArchives::Extract(const std::string& archive, const std::string& entry) {
    const std::string& folder = window_.Options().ArchiveTempDir;
    // With no temp folder, extraction is reported as a write failure without opening the archive.
    const ExtractResult result = folder.empty()
                                     ? ExtractResult::WriteFailed
                                     : ExtractArchiveEntry(archive, entry, folder, MaxFileSize);
    if (result == ExtractResult::TooLarge) {
        // Only the entry part has its slashes turned: "a.zip|dir/b.txt" becomes "a.zip|dir\b.txt".
        std::string reference = archive + "|" + entry;
        std::replace(reference.begin() + static_cast<std::ptrdiff_t>(archive.size()),
                     reference.end(), '/', '\\');
        return FileError::TooLarge(std::move(reference));
    }
    if (result != ExtractResult::Written)
        return ArchiveEntryFailed(archive);
    // The entry keeps its folders: "dir/b.txt" lands at folder + "/dir/b.txt".
    return folder + "/" + entry;
}

} // namespace pageloom
