#include "reader/setup/Themes.h"

#include "platform/ProgramData.h"

namespace pageloom {

std::string ThemePicturePath(const std::string& appDir, const std::string& file) {
    return ProgramDataFile(appDir, std::string("theme/") + file);
}

} // namespace pageloom
