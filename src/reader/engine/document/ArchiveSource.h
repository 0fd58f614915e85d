// What the reader needs from ZIP support: letting the person choose entries of an archive,
// and extracting one entry into the archive temp folder (references: ArchiveReference.h).
#pragma once

#include "core/files/FileError.h"

#include <optional>
#include <string>
#include <vector>

namespace pageloom {

class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    // Lets the person choose entries of a ".zip" or ".ldfz" archive: the references of the
    // chosen entries, the topmost chosen row last, or nothing when the choice was cancelled
    // or nothing was chosen.
    virtual std::optional<std::vector<std::string>> ChooseEntries(const std::string& archive) = 0;
    // Extracts `entry` ("/" separators) of `archive` into the archive temp folder, replacing
    // an earlier copy: the extracted file, or the error to show when the entry could not be
    // written, with nothing of it left in the folder: FileError::TooLarge naming the entry's
    // reference when it holds more than MaxFileSize bytes, ArchiveEntryFailed otherwise (a
    // password, a damaged or missing archive, a name that would leave the folder).
    virtual FileResult<std::string> Extract(const std::string& archive,
                                            const std::string& entry) = 0;
};

} // namespace pageloom
