/*
 * Builds the socket path from the platform's display variable and the runtime folder, replacing
 * unsafe characters; without either, it gives an empty path.
 */
#include "reader/instance/ReaderSocket.h"

#include <QStandardPaths>

namespace pageloom {
namespace {

QString SessionDisplay(const QString& platformName) {
    if (platformName == "xcb")
        return qEnvironmentVariable("DISPLAY");
    if (platformName.startsWith("wayland"))
        return qEnvironmentVariable("WAYLAND_DISPLAY");
    return {};
}

QString SafeName(QString name) {
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != '.' && c != '-' && c != '_')
            c = '_';
    return name;
}

} // namespace

QString ReaderSocketPath(const QString& platformName) {
    const QString display = SessionDisplay(platformName);
    if (display.isEmpty())
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return folder + "/pageloom-" + SafeName(display);
}

} // namespace pageloom
