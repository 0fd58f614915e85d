// The progress of a folder conversion on a terminal: one line rewritten in place.
#pragma once

#include "reader/convert/LibraryConversion.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pageloom {

// The width of the terminal `fd` in columns, or 0 when it is not a terminal or tells none.
int TerminalColumns(int fd);

// Draws on `terminal`, a stream to a terminal `columns` wide (0: unknown, taken as 80), one
// line that is rewritten in place ("\r", then clear to the end of the line): files done of the
// total, megabytes converted, the speed since Begin and the file started last that is still in
// work, its name cut from the left ("...") so that the line never wraps. The line is redrawn
// when a file starts or finishes, but never twice within Interval of `now`. A skipped or
// failed file's OutcomeLine is written in its place, and the line follows below it.
class ProgressLine : public LibraryProgress {
public:
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds Interval{100};

    ProgressLine(std::ostream& terminal, int columns, Now now);

    void Begin(std::size_t files) override;
    void Started(const LibraryFile& file) override;
    void Finished(const FileReport& report) override;
    // Clears the line, so that what is written next starts at the left edge of an empty line.
    void Clear();

private:
    void Draw();
    std::string Text(std::chrono::steady_clock::time_point now) const;

    std::ostream& terminal_;
    const int columns_;
    const Now now_;
    std::chrono::steady_clock::time_point begun_;
    std::optional<std::chrono::steady_clock::time_point> drawn_;
    std::size_t files_ = 0;
    std::size_t done_ = 0;
    std::uintmax_t bytes_ = 0;
    std::vector<std::filesystem::path> inWork_; // in the order they started
};

} // namespace pageloom
