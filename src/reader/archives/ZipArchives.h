// The book's ZIP support: the chooser for an archive that is opened, and extraction of the
// entry a reference names into the archive temp folder, at most MaxFileSize bytes of it.
#pragma once

#include "reader/engine/document/ArchiveSource.h"
#include "reader/window/BookWindow.h"

namespace pageloom {

class ZipArchives : public ArchiveSource {
public:
    // `window` must outlive this.
    explicit ZipArchives(BookWindow& window) : window_(window) {}

    std::optional<std::vector<std::string>> ChooseEntries(const std::string& archive) override;
    FileResult<std::string> Extract(const std::string& archive, const std::string& entry) override;

private:
    BookWindow& window_;
};

} // namespace pageloom
