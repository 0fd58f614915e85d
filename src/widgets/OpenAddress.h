// Opening a web or mail address in the desktop's own program for it (the browser, the mail
// program), never waiting for it.
#pragma once

#include <functional>
#include <string>

namespace pageloom {

// Opens `address` ("http://...", "mailto:..."); false when the desktop could not.
bool OpenAddress(const std::string& address);

// How a window opens addresses: OpenAddress in the programs, a recorder in tests.
using AddressOpener = std::function<bool(const std::string& address)>;

} // namespace pageloom
