// What the reader needs from ZIP support: choosing entries of an archive and extracting one
// entry into the archive temp folder. An archive entry reference is the archive's path,
// "|", the folder inside the archive (backslashes, ending in one, empty at the top) and the
// entry name.
#pragma once

#include "core/files/FileError.h"

#include <optional>
#include <string>
#include <vector>

namespace pageloom {

class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    // Lets the reader choose entries of a ".zip" or ".ldfz" archive: their references in
    // the order chosen, or nothing when the choice was cancelled.
    virtual std::optional<std::vector<std::string>> ChooseEntries(const std::string& archive) = 0;
    // Extracts the entry a reference names: the extracted file, or why it could not be.
    virtual FileResult<std::string> Extract(const std::string& reference) = 0;
};

} // namespace pageloom
