/*
 * Formats the lines a folder conversion writes. OneLine flattens a text to one line; OutcomeLine
 * and SummaryLine build the per-file and closing lines; FileLines::Finished writes each
 * OutcomeLine as its file ends.
 */
#include "reader/convert/FileLines.h"

namespace pageloom {

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // At CR LF, c still holds the CR, so the pair yields a single blank: "a\r\nb" becomes "a
        // b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        // Bytes from 0x80 upward are copied unchanged, so the UTF-8 bytes of a name pass through
        // intact.
        line += c < 0x20 || c == 0x7F ? ' ' : text[i];
    }
    return line;
}

std::string OutcomeLine(const FileReport& report) {
    const std::string input = OneLine(report.input.string());
    switch (report.outcome) {
    case FileOutcome::Converted:
        return "OK " + input;
    case FileOutcome::Skipped:
        return "skipped " + input + ": " + OneLine(report.reason);
    case FileOutcome::Failed:
        break;
    }
    return "failed " + input + ": " + OneLine(report.reason);
}

std::string SummaryLine(const LibraryCounts& counts) {
    return std::to_string(counts.converted) + " converted, " + std::to_string(counts.skipped) +
           " skipped, " + std::to_string(counts.failed) + " failed";
}

void FileLines::Finished(const FileReport& report) {
    // The flush makes each line visible as soon as its file ends, while other files are still
    // converting.
    out_ << OutcomeLine(report) << '\n' << std::flush;
}

} // namespace pageloom
