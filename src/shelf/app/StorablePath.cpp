/*
 * Turns a path into GBK bytes for the shelf, warning the user and returning nothing when a
 * character has no GBK form.
 */
#include "shelf/app/StorablePath.h"

#include "widgets/GbkText.h"
#include "widgets/MessageBoxes.h"

namespace pageloom {

std::optional<std::string> StorablePath(QWidget* parent, const QString& path) {
    std::optional<std::string> gbk = ToGbkExactly(path);
    if (!gbk)
        ShowWarning(parent, "路径中有GBK编码无法表示的字符，书架无法保存这个路径：\r\n" + path +
                                "\r\n请将文件或文件夹改名后再试。");
    return gbk;
}

} // namespace pageloom
