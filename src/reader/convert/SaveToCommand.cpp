/*
 * Converts a library with a progress display chosen by whether standard error is a terminal, then
 * writes the summary line and returns an exit status that depends only on the failed count.
 */
#include "reader/convert/SaveToCommand.h"

#include "reader/convert/FileLines.h"
#include "reader/convert/ProgressLine.h"

#include <unistd.h>

namespace pageloom {

ExitStatus RunSaveTo(const LibraryRequest& request, const Console& console) {
    LibraryCounts counts;
    if (console.errFd >= 0 && ::isatty(console.errFd)) {
        ProgressLine progress(console.err, TerminalColumns(console.errFd), console.now);
        counts = ConvertLibrary(request, progress);
        // Clearing the rewritten line lets the summary start at the left edge, not after leftover
        // progress text.
        progress.Clear();
    } else {
        FileLines progress(console.err);
        counts = ConvertLibrary(request, progress);
    }
    console.err << SummaryLine(counts) << '\n' << std::flush;
    return counts.failed == 0 ? ExitOk : ExitFileError;
}

} // namespace pageloom
