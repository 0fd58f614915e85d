#include "kiosk/app/WebEngineSetup.h"

#include <QCoreApplication>

namespace pageloom {

void PrepareWebEngine(uid_t euid) {
    if (euid == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine sets this itself when its library loads before main; said here so it holds
    // however the program is linked.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace pageloom
