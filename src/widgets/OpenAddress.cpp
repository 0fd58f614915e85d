/*
 * Hands an address to QDesktopServices, which opens it in the desktop's handler for its scheme.
 */
#include "widgets/OpenAddress.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace pageloom {

bool OpenAddress(const std::string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

} // namespace pageloom
