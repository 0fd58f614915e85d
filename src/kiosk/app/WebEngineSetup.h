// What Qt WebEngine needs before the kiosk's QApplication is made.
#pragma once

#include <sys/types.h>

namespace pageloom {

// Call before the QApplication exists, with the process's effective user. Chromium refuses to
// start as root inside its sandbox, so for root (`euid` 0) whose QTWEBENGINE_DISABLE_SANDBOX
// is unset, it is set to "1"; a value already there is left as it is, and other users keep the
// sandbox. Also shares OpenGL contexts between the web view and the windows, as Qt WebEngine
// wants.
void PrepareWebEngine(uid_t euid);

} // namespace pageloom
