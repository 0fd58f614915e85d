// `book --save-to DIR INPUT...` once its arguments are read: the conversion of the library,
// its progress on standard error and its summary.
#pragma once

#include "reader/convert/ConvertCommand.h"
#include "reader/convert/LibraryConversion.h"

namespace pageloom {

// Converts the library of `request` (ConvertLibrary), shows the progress on `console.err` (a
// ProgressLine when `console.errFd` is a terminal, else FileLines) and ends with the
// SummaryLine. ExitOk when no file failed, else ExitFileError.
ExitStatus RunSaveTo(const LibraryRequest& request, const Console& console);

} // namespace pageloom
