// Paths as the shelf stores them: GBK bytes, like the reader's other files.
#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace pageloom {

// `path` as GBK bytes. A Linux file name is any bytes, and GBK cannot hold every character:
// such a path is refused with a warning over `parent` rather than stored as something else.
std::optional<std::string> StorablePath(QWidget* parent, const QString& path);

} // namespace pageloom
