/*
 * Recursive removal of a path, judged by what is left there afterwards.
 */
#include "core/files/DeleteTree.h"

#include <filesystem>

namespace pageloom {

bool DeleteTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    // symlink_status keeps a link still at `path` from being followed, so a leftover link counts
    // as something left.
    return !ec && !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace pageloom
