// The reader's command line: whether it asks for the conversion tool, and rebuilding document
// paths from its words. The shell hands a path over unquoted, so a path with blanks arrives as
// several words.
#pragma once

#include <string>
#include <vector>

namespace pageloom {

// What a command line asks of the reader. The first "--" ends the options: the words after it
// are path words whatever they look like, so a file named "--help" is opened as a book.
struct ReaderCommandLine {
    // One of "--save", "--save-to", "--help" and "-h" comes before any "--": the whole command
    // line goes to the conversion tool, which reads "--" the same way.
    bool conversion = false;
    // "--new-window" comes before any "--": the reader opens a window of its own even while
    // another reader runs on the display. The word is not a path word.
    bool newWindow = false;
    // For the window: every word but the first "--", in order.
    std::vector<std::string> pathWords;
};
ReaderCommandLine ReadCommandLine(const std::vector<std::string>& args);

// The paths in the order they are registered: from the last word backwards, words are
// joined with one blank until the path so far is complete: it begins with "/", "\\" or a
// drive ("X:"), or it names an existing file relative to `currentDir` (it is then made
// absolute). Words that never form a complete path are joined into one path.
std::vector<std::string> RebuildPaths(const std::vector<std::string>& args,
                                      const std::string& currentDir);

// The paths `pathWords` name (as RebuildPaths rebuilds them) in the order of the command line,
// each joined to `currentDir` when relative (so absolute when `currentDir` is).
std::vector<std::string> AbsolutePathsInOrder(const std::vector<std::string>& pathWords,
                                              const std::string& currentDir);

} // namespace pageloom
