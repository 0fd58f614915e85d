#include "core/LineBreaker.h"

namespace pageloom {

std::vector<uint32_t> WrapLines(std::string_view text, int textWidth, CharWidths& widths) {
    std::vector<uint32_t> starts;
    starts.reserve(text.size() / 24 + 1);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t pos = 0;
    std::size_t lineStart = 0;
    std::size_t wordBreak = 0; // where the line may break before a Latin word, 0 for none
    int x = 0;
    while (pos < n) {
        const unsigned char c = s[pos];
        if (c == '\r' && pos + 1 < n && s[pos + 1] == '\n') {
            starts.push_back(static_cast<uint32_t>(lineStart));
            pos += 2;
            lineStart = pos;
            wordBreak = 0;
            x = 0;
            continue;
        }
        const bool pair = pos + 1 < n && IsGbkPair(c, s[pos + 1]);
        const int w = pair ? widths.Double(c, s[pos + 1]) : widths.Single(c);
        if (x + w > textWidth && pos > lineStart && c != ' ') {
            // Break before a double-byte character, else before the Latin word that
            // overflows, else (a word longer than the line) right here.
            std::size_t breakAt = !pair && wordBreak > lineStart ? wordBreak : pos;
            starts.push_back(static_cast<uint32_t>(lineStart));
            lineStart = breakAt;
            wordBreak = 0;
            x = 0;
            for (std::size_t i = breakAt; i < pos; ++i)
                x += widths.Single(s[i]);
            continue;
        }
        x += w;
        pos += pair ? 2 : 1;
        if (pair || c == ' ' || c == '\t')
            wordBreak = pos;
    }
    if (lineStart < n)
        starts.push_back(static_cast<uint32_t>(lineStart));
    return starts;
}

} // namespace pageloom
