// The lines a folder conversion writes about its files: one per file as it finishes, and the
// summary at the end. Names are written as their bytes, each on one line.
#pragma once

#include "reader/convert/LibraryConversion.h"

#include <ostream>
#include <string>
#include <string_view>

namespace pageloom {

// `text` on one line: each CR LF (as FileError texts have) and each other control character
// becomes a blank, so no name moves the cursor or starts a line of its own.
std::string OneLine(std::string_view text);

// "OK INPUT", "skipped INPUT: REASON" or "failed INPUT: REASON", on one line, without its end.
std::string OutcomeLine(const FileReport& report);

// "N converted, M skipped, K failed".
std::string SummaryLine(const LibraryCounts& counts);

// Progress where standard error is not a terminal: one OutcomeLine per file as it finishes,
// each flushed at once.
class FileLines : public LibraryProgress {
public:
    explicit FileLines(std::ostream& out) : out_(out) {}

    void Begin(std::size_t) override {}
    void Started(const LibraryFile&) override {}
    void Finished(const FileReport& report) override;

private:
    std::ostream& out_;
};

} // namespace pageloom
