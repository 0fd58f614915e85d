#include "core/LineBreaker.h"

namespace pageloom {

std::vector<uint32_t> WrapLines(std::string_view text, int textWidth, CharWidths& widths) {
    std::vector<uint32_t> starts;
    starts.reserve(text.size() / 24 + 1);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const int16_t* doubleWidths = widths.DoubleTable();
    std::size_t pos = 0;
    std::size_t lineStart = 0;
    std::size_t wordBreak = 0; // where the line may break before a Latin word, 0 for none
    int x = 0;
    auto newLine = [&](std::size_t at) {
        starts.push_back(static_cast<uint32_t>(lineStart));
        lineStart = at;
        wordBreak = 0;
        x = 0;
    };
    while (pos < n) {
        const unsigned char c = s[pos];
        if (pos + 1 < n && IsGbkPair(c, s[pos + 1])) {
            // Double-byte characters, the bulk of a novel: a line may end before any.
            int w = doubleWidths[c << 8 | s[pos + 1]];
            if (w < 0)
                w = widths.Double(c, s[pos + 1]);
            if (x + w > textWidth && pos > lineStart)
                newLine(pos);
            x += w;
            pos += 2;
            wordBreak = pos;
            continue;
        }
        if (c == '\r' && pos + 1 < n && s[pos + 1] == '\n') {
            pos += 2;
            newLine(pos);
            continue;
        }
        const int w = widths.Single(c);
        if (x + w > textWidth && pos > lineStart && c != ' ') {
            // Break before the Latin word that overflows, or inside a word longer than
            // the line; the part of the word already laid out moves to the new line.
            const std::size_t breakAt = wordBreak > lineStart ? wordBreak : pos;
            newLine(breakAt);
            for (std::size_t i = breakAt; i < pos; ++i)
                x += widths.Single(s[i]);
            continue;
        }
        x += w;
        ++pos;
        if (c == ' ' || c == '\t')
            wordBreak = pos;
    }
    if (lineStart < n)
        starts.push_back(static_cast<uint32_t>(lineStart));
    return starts;
}

} // namespace pageloom
