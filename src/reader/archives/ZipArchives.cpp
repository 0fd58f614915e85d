#include "reader/archives/ZipArchives.h"

#include "platform/ZipArchive.h"
#include "reader/archives/TFormZipPrev.h"
#include "reader/engine/document/ChunkStore.h"

namespace pageloom {

std::optional<std::vector<std::string>> ZipArchives::ChooseEntries(const std::string& archive) {
    std::vector<std::string> chosen;
    if (!ChooseArchiveEntries(window_.Widget(), archive, chosen))
        return std::nullopt;
    window_.ShowMainForm();
    return chosen;
}

std::optional<std::string> ZipArchives::Extract(const std::string& archive,
                                                const std::string& entry) {
    const std::string& folder = window_.Options().ArchiveTempDir;
    if (folder.empty() ||
        ExtractArchiveEntry(archive, entry, folder, MaxFileSize) != ExtractResult::Written)
        return std::nullopt;
    return folder + "/" + entry;
}

} // namespace pageloom
