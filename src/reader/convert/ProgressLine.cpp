#include "reader/convert/ProgressLine.h"

#include "reader/convert/FileLines.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace pageloom {
namespace {

constexpr char ClearLine[] = "\r\x1b[K";
constexpr double Megabyte = 1024.0 * 1024.0;
constexpr int DefaultColumns = 80;

// The columns a terminal gives the code point `c`: two for the wide characters of East Asian
// scripts, one for everything else.
int Columns(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                      (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

// The start of the UTF-8 character that ends at `end` in `text`, and its code point; a byte
// that ends no well-formed character is a character of its own.
std::size_t CharacterBefore(std::string_view text, std::size_t end, char32_t& c) {
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    if (length != end - start) {
        c = static_cast<unsigned char>(text[end - 1]);
        return end - 1;
    }
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = start + 1; i < end; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return start;
}

// The start of the longest end of `name` that is at most `room` columns wide.
std::size_t EndWithin(std::string_view name, int room) {
    std::size_t start = name.size();
    for (int width = 0; start > 0;) {
        char32_t c;
        const std::size_t before = CharacterBefore(name, start, c);
        width += Columns(c);
        if (width > room)
            break;
        start = before;
    }
    return start;
}

// `name` when it fits in `room` columns, else "..." and as much of its end as fits after it;
// empty when not even "..." and one character fit.
std::string FitName(std::string_view name, int room) {
    if (EndWithin(name, room) == 0)
        return std::string(name);
    constexpr std::string_view Cut = "...";
    const int rest = room - static_cast<int>(Cut.size());
    const std::size_t start = rest > 0 ? EndWithin(name, rest) : name.size();
    return start == name.size() ? std::string()
                                : std::string(Cut) + std::string(name.substr(start));
}

} // namespace

int TerminalColumns(int fd) {
    winsize size{};
    if (!::isatty(fd) || ::ioctl(fd, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

ProgressLine::ProgressLine(std::ostream& terminal, int columns, Now now)
    : terminal_(terminal), columns_(columns > 0 ? columns : DefaultColumns), now_(std::move(now)) {}

void ProgressLine::Begin(std::size_t files) {
    files_ = files;
    begun_ = now_();
    Draw();
}

void ProgressLine::Started(const LibraryFile& file) {
    inWork_.push_back(file.input);
    Draw();
}

void ProgressLine::Finished(const FileReport& report) {
    assert(done_ < files_);
    ++done_;
    if (report.outcome == FileOutcome::Converted)
        bytes_ += report.size;
    if (const auto it = std::ranges::find(inWork_, report.input); it != inWork_.end())
        inWork_.erase(it);
    if (report.outcome != FileOutcome::Converted) {
        terminal_ << ClearLine << OutcomeLine(report) << '\n';
        drawn_.reset();
    }
    Draw();
}

void ProgressLine::Clear() {
    terminal_ << ClearLine << std::flush;
}

void ProgressLine::Draw() {
    const auto now = now_();
    if (drawn_ && now - *drawn_ < Interval) {
        terminal_ << std::flush;
        return;
    }
    drawn_ = now;
    terminal_ << ClearLine << Text(now) << std::flush;
}

std::string ProgressLine::Text(std::chrono::steady_clock::time_point now) const {
    const double megabytes = static_cast<double>(bytes_) / Megabyte;
    const double seconds = std::chrono::duration<double>(now - begun_).count();
    char counts[128];
    std::snprintf(counts, sizeof counts, "%zu/%zu files, %.1f MB, %.1f MB/s", done_, files_,
                  megabytes, seconds > 0 ? megabytes / seconds : 0.0);
    std::string text = counts;
    if (!inWork_.empty()) {
        // One column stays free: a line that fills the last column wraps on some terminals.
        const int room = columns_ - 1 - static_cast<int>(text.size()) - 2;
        const std::string name = FitName(OneLine(inWork_.back().string()), room);
        if (!name.empty())
            text += ", " + name;
    }
    return text;
}

} // namespace pageloom
