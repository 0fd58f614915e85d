// The built-in readme shown when no document is open.
#pragma once

#include <string>

namespace pageloom {

// The readme as GBK bytes: its lines joined by CR LF, with a CR LF after the last line.
const std::string& ReadmeText();

} // namespace pageloom
