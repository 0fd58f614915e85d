#include "reader/engine/pages/LineBreaker.h"

#include "core/text/TextEncoding.h"

namespace pageloom {
namespace {

// Closing punctuation that may not begin a line:
// ，。！？；：、）」』”’…》〉】〕〗］
bool MayNotBeginLine(unsigned char lead, unsigned char trail) {
    const unsigned code = lead << 8 | trail;
    switch (code) {
    case 0xA3AC: // ，
    case 0xA1A3: // 。
    case 0xA3A1: // ！
    case 0xA3BF: // ？
    case 0xA3BB: // ；
    case 0xA3BA: // ：
    case 0xA1A2: // 、
    case 0xA3A9: // ）
    case 0xA1B9: // 」
    case 0xA1BB: // 』
    case 0xA1B1: // ”
    case 0xA1AF: // ’
    case 0xA1AD: // …
    case 0xA1B7: // 》
    case 0xA1B5: // 〉
    case 0xA1BF: // 】
    case 0xA1B3: // 〕
    case 0xA1BD: // 〗
    case 0xA3DD: // ］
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
    // Where the last two double-byte characters start when they are the last characters laid
    // out (kNone when not: 0 is where a character at the start of the text begins).
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t prevDouble = kNone, prevPrevDouble = kNone;
    int x = 0;
    auto newLine = [&](std::size_t at) {
        starts.push_back(static_cast<uint32_t>(lineStart));
        lineStart = at;
        wordBreak = 0;
        x = 0;
    };
    // The width of the character of `length` bytes at `i`.
    auto widthOf = [&](std::size_t i, std::size_t length) {
        if (length == 1)
            return widths.Single(s[i]);
        if (length == 2) {
            const int w = doubleWidths[s[i] << 8 | s[i + 1]];
            return w >= 0 ? w : widths.Double(s[i], s[i + 1]);
        }
        return widths.Quad(uint32_t{s[i]} << 24 | uint32_t{s[i + 1]} << 16 |
                           uint32_t{s[i + 2]} << 8 | s[i + 3]);
    };
    auto isBlank = [&](std::size_t i) { return s[i] == ' ' || s[i] == '\t'; };
    // Where the new line begins so that the closing mark at `pos` does not begin it: the
    // character before it goes along (the Latin word or number it ends, when that is not the
    // whole line), and a closing mark before it takes its own predecessor along (a pair such
    // as ”，). `pos` when nothing can go along.
    auto keepWithMark = [&]() -> std::size_t {
        auto endOf = [&](std::size_t start) { return start + CharLength(text, start); };
        std::size_t along = pos;
        std::size_t prev = prevDouble != kNone && endOf(prevDouble) == pos ? prevDouble : kNone;
        if (prev != kNone && MayNotBeginLine(s[prev], s[prev + 1])) {
            along = prev;
            prev =
                prevPrevDouble != kNone && endOf(prevPrevDouble) == prev ? prevPrevDouble : kNone;
        }
        std::size_t start = prev == kNone ? lineStart : prev;
        if (prev == kNone && along > lineStart && !isBlank(along - 1))
            start = along == pos && wordBreak > lineStart ? wordBreak : along - 1;
        return start > lineStart ? start : pos;
    };
    // The width of the text from `from` up to `pos`.
    auto widthUpTo = [&](std::size_t from) {
        int w = 0;
        for (std::size_t i = from; i < pos;) {
            const std::size_t length = CharLength(text, i);
            w += widthOf(i, length);
            i += length;
        }
        return w;
    };
    while (pos < n) {
        const unsigned char c = s[pos];
        const std::size_t length = CharLength(text, pos);
        if (length > 1) {
            // Double-byte characters, the bulk of a novel, and four-byte ones: a line may end
            // before any, but closing punctuation takes what is before it along to the new line.
            const int w = widthOf(pos, length);
            if (x + w > textWidth && pos > lineStart) {
                const std::size_t from =
                    length == 2 && MayNotBeginLine(c, s[pos + 1]) ? keepWithMark() : pos;
                const int carried = widthUpTo(from);
                if (from < pos && carried + w <= textWidth) {
                    newLine(from);
                    x = carried;
                } else {
                    newLine(pos);
                }
            }
            prevPrevDouble = prevDouble;
            prevDouble = pos;
            x += w;
            pos += length;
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
            x = widthUpTo(breakAt);
            continue;
        }
        x += w;
        prevDouble = prevPrevDouble = kNone;
        ++pos;
        if (c == ' ' || c == '\t')
            wordBreak = pos;
    }
    if (lineStart < n)
        starts.push_back(static_cast<uint32_t>(lineStart));
    return starts;
}

} // namespace pageloom
