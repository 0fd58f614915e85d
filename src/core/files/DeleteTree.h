// Removing a folder with everything in it.
#pragma once

#include <string>

namespace pageloom {

// Removes `path` and, for a folder, everything below it. Links are removed, never followed.
// Stops at the first file or folder that cannot be removed; what was removed stays removed.
// True when nothing is left at `path`, also when nothing was there.
bool DeleteTree(const std::string& path);

} // namespace pageloom
