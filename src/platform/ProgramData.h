// Where the programs find the read-only files they ship with (the theme pictures): beside the
// program, as in the build tree, or in the installed data folder. Installed, the programs live in
// PREFIX/lib/pageloom and their data in PREFIX/share/pageloom; the build compiles in the path
// from the one folder to the other, so an install tree may be moved as a whole.
#pragma once

#include <string>

namespace pageloom {

// The shipped file `name` (a path relative to the data folder, such as "theme/x.jpg") for the
// program in `appDir`: APPDIR/NAME when that exists, otherwise the file in the installed data
// folder, whether it exists or not (so a caller that fails to read it names the installed
// file). `appDir` must be an absolute path without a trailing '/'.
std::string ProgramDataFile(const std::string& appDir, const std::string& name);

// True when the program in `appDir` runs from its installed folder: no data lies beside it (the
// build copies the themes there) and the installed data folder exists. An installed program's
// desktop entry and file types come with its package. Same requirement on `appDir`.
bool RunsInstalled(const std::string& appDir);

} // namespace pageloom
