/*
 * Keeps the paths of the update folder's two files and answers the start-up check:
 * ShouldStartUpdater makes the folder with a "1" flag when it is absent, then reads the flag,
 * capped at MaxFlagBytes, and compares it byte for byte with RemindFlag.
 */
#include "reader/engine/update/UpdateFiles.h"

#include "core/files/RegularFile.h"
#include "core/files/SmallFile.h"

#include <filesystem>
#include <system_error>

namespace pageloom {
namespace {

// The flag is one byte; anything much longer is not a flag that asks for the updater.
constexpr std::uintmax_t MaxFlagBytes = 64;

} // namespace

UpdateFiles::UpdateFiles(const std::string& dataDir)
    : folder_(dataDir + "/update"), flag_(folder_ + "/updata.ini"), address_(folder_ + "/lj.ini") {}

FileResult<bool> UpdateFiles::ShouldStartUpdater() const {
    std::error_code ec;
    // The flag is written only when this call made the folder; if creation fails, the read below
    // reports the missing file.
    if (!std::filesystem::exists(folder_, ec) && std::filesystem::create_directory(folder_, ec)) {
        if (FileStatus made = WriteFlag(RemindFlag); !made)
            return made.error();
    }
    const FileResult<std::string> flag = ReadRegularFile(flag_, "打开文件", MaxFlagBytes);
    if (!flag) {
        if (flag.error().kind == FileError::Kind::TooLarge)
            return false;
        return flag.error();
    }
    return flag.value() == RemindFlag;
}

FileStatus UpdateFiles::WriteFlag(const std::string& flag) const {
    return WriteSmallFile(flag_, flag);
}

FileStatus UpdateFiles::WriteAddress(const std::string& address) const {
    return WriteSmallFile(address_, address);
}

} // namespace pageloom
