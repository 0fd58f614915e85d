#include "kiosk/app/WebEngineSetup.h"

#include <QCoreApplication>

namespace pageloom {

void PrepareWebEngine(uid_t euid, std::ostream& notes) {
    constexpr char DisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
    const bool userSaidSo = qEnvironmentVariableIsSet(DisableSandbox);
    if (euid == 0 && !userSaidSo)
        qputenv(DisableSandbox, "1");
    const char* why = nullptr;
    if (euid == 0 && !userSaidSo)
        why = "以 root 身份启动 (started as root, which Chromium's sandbox refuses)";
    else if (userSaidSo)
        why = "设置了 QTWEBENGINE_DISABLE_SANDBOX (QTWEBENGINE_DISABLE_SANDBOX is set)";
    else if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        why = "QTWEBENGINE_CHROMIUM_FLAGS 含有 --no-sandbox "
              "(QTWEBENGINE_CHROMIUM_FLAGS holds --no-sandbox)";
    if (why)
        notes << "在线书城：网页在浏览器沙箱之外运行，因为" << why
              << "。(kiosk: the store's pages run without Chromium's sandbox.)\n";
    // Qt WebEngine sets this itself when its library loads before main; said here so it holds
    // however the program is linked.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace pageloom
