// `book --save OUTPUT [switches] INPUT`: the reader as a conversion tool. It reads the
// input as opening a document does, runs the processing switches given and writes the
// processed text as saving does, with no window and no settings.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pageloom {

// Exit statuses of the command line.
enum ExitStatus { ExitOk = 0, ExitFileError = 1, ExitUsage = 2 };

extern const char ConvertUsage[];

// Runs the command line `args` (without the program name). Messages go to `err` in
// UTF-8, the usage to `out` for --help.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace pageloom
