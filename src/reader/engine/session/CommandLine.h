// Rebuilding document paths from the reader's command-line words. The shell hands a path
// over unquoted, so a path with blanks arrives as several words.
#pragma once

#include <string>
#include <vector>

namespace pageloom {

// The paths in the order they are registered: from the last word backwards, words are
// joined with one blank until the path so far is complete: it begins with "/", "\\" or a
// drive ("X:"), or it names an existing file relative to `currentDir` (it is then made
// absolute). Words that never form a complete path are joined into one path.
std::vector<std::string> RebuildPaths(const std::vector<std::string>& args,
                                      const std::string& currentDir);

} // namespace pageloom
