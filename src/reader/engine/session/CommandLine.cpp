#include "reader/engine/session/CommandLine.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

bool IsComplete(const std::string& path) {
    return path.starts_with("/") || path.starts_with("\\\\") ||
           (path.size() >= 2 && path[1] == ':');
}

} // namespace

std::vector<std::string> RebuildPaths(const std::vector<std::string>& args,
                                      const std::string& currentDir) {
    std::vector<std::string> paths;
    std::size_t n = args.size();
    while (n >= 1) {
        std::string path;
        while (n >= 1 && !IsComplete(path)) {
            path = path.empty() ? args[n - 1] : args[n - 1] + " " + path;
            --n;
            std::error_code ec;
            const fs::path relative = fs::path(currentDir) / path;
            if (!IsComplete(path) && fs::is_regular_file(relative, ec)) {
                path = relative.lexically_normal().string();
                break;
            }
        }
        paths.push_back(path);
    }
    return paths;
}

} // namespace pageloom
