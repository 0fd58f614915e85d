// `book --save OUTPUT [switches] INPUT`: the reader as a conversion tool. It reads the
// input as opening a document does, runs the processing switches given and writes the
// processed text as saving does, with no window and no settings.
// `book --save-to DIR [switches] INPUT...` does the same for every file and folder given.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace pageloom {

// Exit statuses of the command line.
enum ExitStatus { ExitOk = 0, ExitFileError = 1, ExitUsage = 2 };

extern const char ConvertUsage[];

// Where the command line writes, and the time its progress is measured in.
struct Console {
    std::ostream& out;
    std::ostream& err;
    // The file descriptor `err` writes to, or -1. When it is a terminal, --save-to shows its
    // progress as one line rewritten in place; otherwise it writes a line per file.
    int errFd = -1;
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

// Runs the command line `args` (without the program name). Messages go to `err` in
// UTF-8, the usage to `out` for --help.
int RunCommandLine(const std::vector<std::string>& args, const Console& console);
// The same where `err` is no terminal.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace pageloom
