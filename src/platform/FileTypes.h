// The reader's file types on the desktop: a desktop entry that opens books with the running
// program, and a shared-MIME-info package naming the library (".blf"), book (".ldf") and packed
// book (".ldfz") types. The reader writes both for the user at every start, as it registers its
// file types on Windows; the same two files (data/pageloom-book.desktop, data/pageloom.xml) are
// installed system-wide, and the texts written here are built from them.
#pragma once

#include "platform/StartProgram.h"

#include <string>

namespace pageloom {

// Where the files go below the data home.
inline constexpr const char* kDesktopEntryFile = "applications/pageloom-book.desktop";
inline constexpr const char* kMimePackageFile = "mime/packages/pageloom.xml";

// The user's data home: $XDG_DATA_HOME when it is an absolute path, otherwise ~/.local/share.
std::string DefaultDataHome();

// `path` as one argument of a desktop entry's Exec key, ready to stand in the file: "%" doubled,
// the whole argument in double quotes when it holds a blank or another reserved character (with
// '"', '`', '$' and '\' escaped inside), then the string escapes of the file format applied.
// Empty when the path cannot be written there (not UTF-8, or a control character other than tab,
// newline and carriage return).
std::string DesktopExecArgument(const std::string& path);

// The desktop entry that opens files with `programPath`; empty when the path cannot be written.
std::string DesktopEntryText(const std::string& programPath);

// The shared-MIME-info package.
std::string MimePackageText();

// Writes the desktop entry for `programPath` (made absolute) and the MIME package below
// `dataHome`, each atomically and only when its content differs. Where a desktop cache is
// missing or older than its file, its tool is started through `start` and not waited for:
// "update-mime-database DATAHOME/mime" and "update-desktop-database DATAHOME/applications"
// (a tool that is not installed is skipped; one still running at the next start is simply
// started again). True when both files are in place with their content. Never throws and
// never asks the user: start-up goes on either way.
bool RegisterFileTypes(const std::string& programPath, const std::string& dataHome,
                       const ProgramStarter& start = StartDetached);

} // namespace pageloom
