// The two small files the reader shares with the outside update programs, in the folder
// "update" of the user's data folder: the flag "updata.ini" ("1" remind, "2" never remind;
// exactly these bytes) and the download address "lj.ini" (the address as the server sent it).
#pragma once

#include "core/files/FileError.h"

#include <string>

namespace pageloom {

inline constexpr char RemindFlag[] = "1";
inline constexpr char NeverRemindFlag[] = "2";

class UpdateFiles {
public:
    // The files in `dataDir` + "/update".
    explicit UpdateFiles(const std::string& dataDir);

    const std::string& Folder() const { return folder_; }
    const std::string& FlagPath() const { return flag_; }
    const std::string& AddressPath() const { return address_; }

    // The start-up check: true when the flag file holds exactly "1", so the update program is
    // to be started. A first start, with no "update" folder yet, makes it holding "1", as an
    // installation ships it; a flag file missing from an existing folder is an error.
    FileResult<bool> ShouldStartUpdater() const;

    // Writes the flag or the address, whole, in place of what was there. The folder must exist.
    FileStatus WriteFlag(const std::string& flag) const;
    FileStatus WriteAddress(const std::string& address) const;

private:
    std::string folder_;
    std::string flag_;
    std::string address_;
};

} // namespace pageloom
