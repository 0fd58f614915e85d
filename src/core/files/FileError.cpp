/*
 * Builds the texts shown for file errors. A TooLarge error gets its own sentence; every other kind
 * gets the action-name-failure line followed by its reason.
 */
#include "core/files/FileError.h"

#include <cstring>

namespace pageloom {

std::string FailureText(const std::string& action, const std::string& name,
                        const std::string& reason) {
    return action + " " + name + " 失败！\r\n" + reason;
}

std::string FileError::Text() const {
    if (kind == Kind::TooLarge)
        return "文件 " + file + " 太大，无法打开。";
    return FailureText(action, file, reason);
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

} // namespace pageloom
