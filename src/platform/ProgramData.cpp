/*
 * Resolves shipped data files: a copy beside the program wins; otherwise the path goes through the
 * compiled-in relative folder PAGELOOM_DATA_FROM_PROGRAMS.
 */
#include "platform/ProgramData.h"

#include <cassert>
#include <filesystem>

namespace pageloom {

std::string ProgramDataFile(const std::string& appDir, const std::string& name) {
    namespace fs = std::filesystem;
    assert(fs::path(appDir).is_absolute() && !name.empty());
    const fs::path beside = fs::path(appDir) / name;
    std::error_code ec;
    // An error from exists leaves ec set and yields false, so the installed path is returned.
    if (fs::exists(beside, ec))
        return beside.string();
    // lexically_normal folds '.' and '..' steps without touching the disk, so a missing file still
    // gets a plain path.
    return (fs::path(appDir) / PAGELOOM_DATA_FROM_PROGRAMS / name).lexically_normal().string();
}

bool RunsInstalled(const std::string& appDir) {
    namespace fs = std::filesystem;
    assert(fs::path(appDir).is_absolute());
    std::error_code ec;
    // A "theme" folder beside the program marks a build tree; errors count as absent.
    return !fs::exists(fs::path(appDir) / "theme", ec) &&
           fs::is_directory(fs::path(appDir) / PAGELOOM_DATA_FROM_PROGRAMS, ec);
}

} // namespace pageloom
