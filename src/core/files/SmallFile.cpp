/*
 * Runs WriteFileAtomically and RemoveLeftoverTemporaries while holding the target's FileLock, so
 * other programs' writes of that file wait.
 */
#include "core/files/SmallFile.h"

#include "core/files/AtomicFile.h"
#include "core/files/FileLock.h"
#include "core/ports/Progress.h"

namespace pageloom {

FileStatus WriteSmallFile(const std::string& path, std::string_view bytes) {
    FileLock lock(path);
    NoProgress quiet;
    // Whatever index the writer passes, the callback returns all of `bytes`; no progress is shown.
    if (!WriteFileAtomically(
            path, 1, [bytes](int) { return bytes; }, quiet, ""))
        return FileError::Failed("保存文件", path, CheckDisk);
    return {};
}

void RemoveLeftoversOf(const std::string& path) {
    FileLock lock(path);
    RemoveLeftoverTemporaries(path);
}

} // namespace pageloom
