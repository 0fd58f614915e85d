#include "core/LineBreaker.h"

namespace pageloom {
namespace {

// Closing punctuation that may not begin a line: ，。！？；：、）」』”’…》〉】
bool MayNotBeginLine(unsigned char lead, unsigned char trail) {
    const unsigned code = lead << 8 | trail;
    switch (code) {
    case 0xA3AC:
    case 0xA1A3:
    case 0xA3A1:
    case 0xA3BF:
    case 0xA3BB:
    case 0xA3BA:
    case 0xA1A2:
    case 0xA3A9:
    case 0xA1B9:
    case 0xA1BB:
    case 0xA1B1:
    case 0xA1AF:
    case 0xA1AD:
    case 0xA1B7:
    case 0xA1B5:
    case 0xA1BF:
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<uint32_t> WrapLines(std::string_view text, int textWidth, CharWidths& widths) {
    std::vector<uint32_t> starts;
    starts.reserve(text.size() / 24 + 1);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const int16_t* doubleWidths = widths.DoubleTable();
    std::size_t pos = 0;
    std::size_t lineStart = 0;
    std::size_t wordBreak = 0; // where the line may break before a Latin word, 0 for none
    // The line's last two characters when they are double-byte (start 0 when not): closing
    // punctuation pulls the character before it, or the two before a pair of marks such as
    // ”，, onto the new line.
    std::size_t prevDouble = 0, prevPrevDouble = 0;
    int prevWidth = 0, prevPrevWidth = 0;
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
            // Double-byte characters, the bulk of a novel: a line may end before any, but
            // closing punctuation takes the character before it along to the new line.
            int w = doubleWidths[c << 8 | s[pos + 1]];
            if (w < 0)
                w = widths.Double(c, s[pos + 1]);
            if (x + w > textWidth && pos > lineStart) {
                const bool pull = MayNotBeginLine(c, s[pos + 1]);
                const bool pullTwo =
                    pull && prevDouble && MayNotBeginLine(s[prevDouble], s[prevDouble + 1]);
                if (pullTwo && prevPrevDouble > lineStart &&
                    prevPrevWidth + prevWidth + w <= textWidth) {
                    newLine(prevPrevDouble);
                    x = prevPrevWidth + prevWidth;
                } else if (pull && !pullTwo && prevDouble > lineStart &&
                           prevWidth + w <= textWidth) {
                    newLine(prevDouble);
                    x = prevWidth;
                } else {
                    newLine(pos);
                }
            }
            prevPrevDouble = prevDouble;
            prevPrevWidth = prevWidth;
            prevDouble = pos;
            prevWidth = w;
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
        prevDouble = prevPrevDouble = 0;
        ++pos;
        if (c == ' ' || c == '\t')
            wordBreak = pos;
    }
    if (lineStart < n)
        starts.push_back(static_cast<uint32_t>(lineStart));
    return starts;
}

} // namespace pageloom
