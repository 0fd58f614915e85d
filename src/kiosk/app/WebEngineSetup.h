// What Qt WebEngine needs before the kiosk's QApplication is made.
#pragma once

#include <ostream>

#include <sys/types.h>

namespace pageloom {

// Call before the QApplication exists, with the process's effective user. Chromium refuses to
// start as root inside its sandbox, so for root (`euid` 0) whose QTWEBENGINE_DISABLE_SANDBOX
// is unset, it is set to "1"; a value already there is left as it is, and other users keep the
// sandbox. Qt WebEngine turns the sandbox off whenever that variable is set, whatever its
// value, and Chromium does when QTWEBENGINE_CHROMIUM_FLAGS holds --no-sandbox: in either case
// a line on `notes` says that the store's pages run without it, and why. Also shares OpenGL
// contexts between the web view and the windows, as Qt WebEngine wants.
void PrepareWebEngine(uid_t euid, std::ostream& notes);

} // namespace pageloom
