#include "reader/setup/Themes.h"

#include <filesystem>

namespace pageloom {

std::string ThemePicturePath(const std::string& appDir, const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path beside = fs::path(appDir) / "theme" / file;
    std::error_code ec;
    if (fs::exists(beside, ec))
        return beside.string();
    return (fs::path(appDir).parent_path() / "share" / "pageloom" / "theme" / file)
        .lexically_normal()
        .string();
}

} // namespace pageloom
