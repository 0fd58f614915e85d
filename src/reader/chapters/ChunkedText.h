// The lines of a book's text across its processed chunks, for scans that look at every line.
#pragma once

#include "reader/engine/pages/Pagination.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace pageloom {

struct TextLine {
    TextPosition at;       // where the line begins
    std::size_t begin = 0; // the same as a byte offset into the whole text
    std::size_t end = 0;   // the byte offset just after its '\n' (or the text's end)
    std::string_view text; // its bytes without the '\n'; valid during the visit only
};

// A book's text held in memos apart: byte offsets into the whole, its pieces and its lines.
// The memos must outlive it and must not change meanwhile.
class ChunkedText {
public:
    explicit ChunkedText(std::span<const std::string_view> memos);
    // Where memo index `m` (0-based; memos.size() for the end) begins.
    std::size_t Start(std::size_t m) const { return starts_[m]; }
    // Calls `visit(bytes)` for the pieces of [from, to) memo by memo.
    template <class Visit> void Each(std::size_t from, std::size_t to, Visit&& visit) const {
        for (std::size_t m = 0; m < memos_.size() && from < to; ++m) {
            if (from >= starts_[m + 1])
                continue;
            const std::size_t end = std::min(to, starts_[m + 1]);
            visit(memos_[m].substr(from - starts_[m], end - from));
            from = end;
        }
    }

    // Calls `visit(const TextLine&)` for each line in order while it returns true. A line that
    // runs over seams between chunks is visited once, joined (each byte is copied at most once),
    // at the chunk where it begins. Returns false when `stop` was requested (checked at every
    // chunk) or `visit` stopped.
    template <class Visit> bool ForEachLine(std::stop_token stop, Visit&& visit) const;

private:
    std::span<const std::string_view> memos_;
    std::vector<std::size_t> starts_; // starts_[m]: offset of memo m + 1; one more: the size
};

template <class Visit> bool ChunkedText::ForEachLine(std::stop_token stop, Visit&& visit) const {
    const std::span<const std::string_view> memos = memos_;
    std::string joined;
    std::size_t m = 0;
    std::size_t pos = 0;
    while (m < memos.size()) {
        if (stop.stop_requested())
            return false;
        const std::string_view text = memos[m];
        const int memo = static_cast<int>(m) + 1;
        std::size_t next = m + 1; // where the scan goes on after this chunk, and from where
        std::size_t nextPos = 0;
        while (pos < text.size()) {
            TextLine line{{memo, pos}, Start(m) + pos, 0, {}};
            const void* found = std::memchr(text.data() + pos, '\n', text.size() - pos);
            if (found) {
                const std::size_t newline = static_cast<const char*>(found) - text.data();
                line.text = text.substr(pos, newline - pos);
                line.end = Start(m) + newline + 1;
                pos = newline + 1;
            } else {
                // The line runs on into the chunks after this one, up to the next line end.
                line.text = text.substr(pos);
                if (m + 1 < memos.size()) {
                    joined.assign(text.substr(pos));
                    for (; next < memos.size(); ++next) {
                        const std::string_view rest = memos[next];
                        const std::size_t newline = std::min(rest.find('\n'), rest.size());
                        joined.append(rest.substr(0, newline));
                        if (newline < rest.size()) {
                            nextPos = newline + 1;
                            break;
                        }
                    }
                    line.text = joined;
                }
                line.end = Start(next) + nextPos;
                pos = text.size();
            }
            if (!visit(line))
                return false;
        }
        m = next;
        pos = nextPos;
    }
    return true;
}

} // namespace pageloom
