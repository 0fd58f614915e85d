// Writing a small file the programs keep (a list, a flag, a page they show) whole in place of
// what was there, with other programs' writes of it kept away: under the file's FileLock the
// bytes go to a new file beside it, are synced to the disk and renamed over it
// (WriteFileAtomically). A full disk, a crash or a killed program leaves the old file whole.
#pragma once

#include "core/files/FileError.h"

#include <string>
#include <string_view>

namespace pageloom {

// Waits for the lock of `path`, then writes `bytes` as the whole file. An existing file keeps
// its permission bits. On an error the file is as it was, no new file is left beside it, and the
// error is "保存文件 PATH 失败！" with the advice to check the disk. The folder must exist.
FileStatus WriteSmallFile(const std::string& path, std::string_view bytes);

// Waits for the lock of `path`, then removes what killed writes of it left beside it
// (RemoveLeftoverTemporaries: only for files in a folder the program keeps for itself).
void RemoveLeftoversOf(const std::string& path);

} // namespace pageloom
