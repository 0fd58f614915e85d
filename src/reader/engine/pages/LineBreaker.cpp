#include "reader/engine/pages/LineBreaker.h"

#include "core/text/TextEncoding.h"

namespace pageloom {
namespace {

// What a character asks of the breaks beside it.
enum Flag : uint8_t {
    kClosing = 1,            // never begins a line
    kOpening = 2,            // never ends a line
    kPaired = 4,             // two of it in a row are one mark (—— ―― ……)
    kWide = 8,               // a double-byte or four-byte character
    kBlank = 16,             // a space or a tab: a Latin word ends here
    kHangs = 32,             // a space: no line begins with it, it hangs past the edge
    kClosingAfterWide = 64,  // , . ; : ! ? ) ] }: closing after a wide character
    kOpeningBeforeWide = 128 // ( [ {: opening before a wide character
};

struct MarkCode {
    uint16_t code;
    uint8_t flags;
};

// The punctuation marks of GBK, all in rows A1 to A9.
constexpr MarkCode kMarks[] = {
    {0xA3AC, kClosing},           // ，
    {0xA1A3, kClosing},           // 。
    {0xA3A1, kClosing},           // ！
    {0xA3BF, kClosing},           // ？
    {0xA3BB, kClosing},           // ；
    {0xA3BA, kClosing},           // ：
    {0xA1A2, kClosing},           // 、
    {0xA3A9, kClosing},           // ）
    {0xA1B9, kClosing},           // 」
    {0xA1BB, kClosing},           // 』
    {0xA1B1, kClosing},           // ”
    {0xA1AF, kClosing},           // ’
    {0xA1AD, kClosing | kPaired}, // …
    {0xA1B7, kClosing},           // 》
    {0xA1B5, kClosing},           // 〉
    {0xA1BF, kClosing},           // 】
    {0xA1B3, kClosing},           // 〕
    {0xA1BD, kClosing},           // 〗
    {0xA3DD, kClosing},           // ］
    {0xA3FD, kClosing},           // ｝
    {0xA3AE, kClosing},           // ．
    {0xA96F, kClosing},           // ﹐
    {0xA970, kClosing},           // ﹑
    {0xA971, kClosing},           // ﹒
    {0xA972, kClosing},           // ﹔
    {0xA973, kClosing},           // ﹕
    {0xA974, kClosing},           // ﹖
    {0xA975, kClosing},           // ﹗
    {0xA977, kClosing},           // ﹚
    {0xA979, kClosing},           // ﹜
    {0xA97B, kClosing},           // ﹞
    {0xA1A4, kClosing},           // ·
    {0xA1A9, kClosing},           // 々
    {0xA1AB, kClosing},           // ～
    {0xA3A5, kClosing},           // ％
    {0xA1EB, kClosing},           // ‰
    {0xA1E6, kClosing},           // ℃
    {0xA848, kClosing},           // ℉
    {0xA1E3, kClosing},           // °
    {0xA1E4, kClosing},           // ′
    {0xA1E5, kClosing},           // ″
    {0xA6E1, kClosing},           // ︶
    {0xA6F1, kClosing},           // ︸
    {0xA6E3, kClosing},           // ︺
    {0xA6EF, kClosing},           // ︼
    {0xA6E7, kClosing},           // ︾
    {0xA6E5, kClosing},           // ﹀
    {0xA6E9, kClosing},           // ﹂
    {0xA6EB, kClosing},           // ﹄
    {0xA6ED, kClosing},           // ︘
    {0xA6D9, kClosing},           // ︐
    {0xA6DB, kClosing},           // ︑
    {0xA6DA, kClosing},           // ︒
    {0xA6DC, kClosing},           // ︓
    {0xA6DD, kClosing},           // ︔
    {0xA6DE, kClosing},           // ︕
    {0xA6DF, kClosing},           // ︖
    {0xA1B0, kOpening},           // “
    {0xA1AE, kOpening},           // ‘
    {0xA3A8, kOpening},           // （
    {0xA3DB, kOpening},           // ［
    {0xA3FB, kOpening},           // ｛
    {0xA1B2, kOpening},           // 〔
    {0xA1B4, kOpening},           // 〈
    {0xA1B6, kOpening},           // 《
    {0xA1B8, kOpening},           // 「
    {0xA1BA, kOpening},           // 『
    {0xA1BE, kOpening},           // 【
    {0xA1BC, kOpening},           // 〖
    {0xA976, kOpening},           // ﹙
    {0xA978, kOpening},           // ﹛
    {0xA97A, kOpening},           // ﹝
    {0xA6E0, kOpening},           // ︵
    {0xA6F0, kOpening},           // ︷
    {0xA6E2, kOpening},           // ︹
    {0xA6EE, kOpening},           // ︻
    {0xA6E6, kOpening},           // ︽
    {0xA6E4, kOpening},           // ︿
    {0xA6E8, kOpening},           // ﹁
    {0xA6EA, kOpening},           // ﹃
    {0xA6EC, kOpening},           // ︗
    {0xA1AA, kPaired},            // —
    {0xA844, kPaired},            // ―
};

constexpr unsigned kFirstMarkRow = 0xA1, kMarkRows = 9;

// kMarks by row and trail byte.
constexpr auto kMarkTable = [] {
    std::array<std::array<uint8_t, 256>, kMarkRows> table{};
    for (const MarkCode& mark : kMarks)
        table[(mark.code >> 8) - kFirstMarkRow][mark.code & 0xFF] = mark.flags;
    return table;
}();

// The flags of each byte as a character of its own.
constexpr auto kByteFlags = [] {
    std::array<uint8_t, 256> flags{};
    flags[' '] = kBlank | kHangs;
    flags['\t'] = kBlank;
    for (unsigned char c : std::string_view(",.;:!?)]}"))
        flags[c] = kClosingAfterWide;
    for (unsigned char c : std::string_view("([{"))
        flags[c] = kOpeningBeforeWide;
    return flags;
}();

// The brackets of GB18030 outside GBK, bytes as one number, first byte highest.
uint8_t FourByteFlags(uint32_t code) {
    switch (code) {
    case 0x8139A337: // 〘
    case 0x8139A339: // 〚
    case 0x84318631: // ﹇
        return kWide | kOpening;
    case 0x8139A338: // 〙
    case 0x8139A430: // 〛
    case 0x84318632: // ﹈
        return kWide | kClosing;
    default:
        return kWide;
    }
}

struct Char {
    uint32_t code; // its bytes as one number, first byte highest
    uint8_t flags;
};

enum class Break { Never, InsideWord, Free };

// Whether a line may end between `a` and `b`: never before a blank, a closing mark, after an
// opening one or inside —— ―― ……; inside a Latin word only where nothing else serves.
Break BreakBetween(Char a, Char b) {
    if (b.flags & kWide) {
        if (b.flags & kClosing || a.flags & (kOpening | kOpeningBeforeWide) ||
            (b.flags & kPaired && a.code == b.code))
            return Break::Never;
        return Break::Free;
    }
    if (b.flags & kHangs)
        return Break::Never;
    if (a.flags & kWide)
        return a.flags & kOpening || b.flags & kClosingAfterWide ? Break::Never : Break::Free;
    return a.flags & kBlank ? Break::Free : Break::InsideWord;
}

inline Char CharAt(const unsigned char* s, std::size_t i, std::size_t length) {
    if (length == 1)
        return {s[i], kByteFlags[s[i]]};
    if (length == 2) {
        const unsigned row = s[i] - kFirstMarkRow;
        const uint8_t mark = row < kMarkRows ? kMarkTable[row][s[i + 1]] : 0;
        return {uint32_t{s[i]} << 8 | s[i + 1], static_cast<uint8_t>(kWide | mark)};
    }
    const uint32_t code =
        uint32_t{s[i]} << 24 | uint32_t{s[i + 1]} << 16 | uint32_t{s[i + 2]} << 8 | s[i + 3];
    return {code, FourByteFlags(code)};
}

// The character that ends at `end`, before a Latin word: a blank, or a double-byte or four-byte
// character (which ends in a digit only when it has four bytes).
Char CharBeforeWord(const unsigned char* s, std::size_t end) {
    const unsigned char last = s[end - 1];
    const std::size_t length = last == ' ' || last == '\t' ? 1 : last >= '0' && last <= '9' ? 4 : 2;
    return CharAt(s, end - length, length);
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
    // Where the last two double-byte or four-byte characters start when they are the last
    // characters laid out (kNone when not: 0 is where a character at the start of the text
    // begins).
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t prevWide = kNone, prevPrevWide = kNone;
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
    // Where the line ends before the character at `pos` of width `w`, which does not fit and
    // may not begin the line: at the last free break on the line, else the last one inside a
    // Latin word, that leaves what goes to the new line, with that character, within the width;
    // at `pos` when there is none. Also the width that goes along.
    struct Carry {
        std::size_t at;
        int width;
    };
    auto lastBreak = [&](int w) -> Carry {
        // Mostly the line can end before the character laid out last, when both it and the one
        // before it are double-byte or four-byte characters: no need to walk the line.
        if (prevPrevWide != kNone && prevPrevWide >= lineStart) {
            const Char last = CharAt(s, prevWide, pos - prevWide);
            if (BreakBetween(CharAt(s, prevPrevWide, prevWide - prevPrevWide), last) ==
                Break::Free) {
                const int carried = widthOf(prevWide, pos - prevWide);
                return carried + w <= textWidth ? Carry{prevWide, carried} : Carry{pos, 0};
            }
        }
        std::size_t free = pos, insideWord = pos;
        int freeX = 0, insideWordX = 0;
        int lineX = 0;
        std::size_t i = lineStart;
        std::size_t length = CharLength(text, i);
        Char a = CharAt(s, i, length);
        while (i < pos) {
            lineX += widthOf(i, length);
            i += length;
            length = CharLength(text, i);
            const Char b = CharAt(s, i, length);
            const Break kind = BreakBetween(a, b);
            if (kind == Break::Free) {
                free = i;
                freeX = lineX;
            } else if (kind == Break::InsideWord) {
                insideWord = i;
                insideWordX = lineX;
            }
            a = b;
        }
        if (free < pos && lineX - freeX + w <= textWidth)
            return {free, lineX - freeX};
        if (insideWord < pos && lineX - insideWordX + w <= textWidth)
            return {insideWord, lineX - insideWordX};
        return {pos, 0};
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
        // A run of double-byte characters that fit the line, the bulk of a novel.
        if (pos + 1 < n) {
            std::size_t i = pos;
            int runX = x;
            do {
                const unsigned lead = s[i], trail = s[i + 1];
                if (lead - 0x81 > 0xFE - 0x81 || trail - 0x40 > 0xFE - 0x40 || trail == 0x7F)
                    break;
                const int w = doubleWidths[lead << 8 | trail];
                if (w < 0 || runX + w > textWidth)
                    break;
                runX += w;
                i += 2;
            } while (i + 1 < n);
            if (i != pos) {
                prevPrevWide = i - pos > 2 ? i - 4 : prevWide;
                prevWide = i - 2;
                pos = wordBreak = i;
                x = runX;
                if (pos == n)
                    break;
            }
        }
        // Any other character, and one that does not fit or was not measured yet.
        const unsigned char c = s[pos];
        const std::size_t length = CharLength(text, pos);
        if (length > 1) {
            // A double-byte or four-byte character: a line mostly ends right before the one
            // that does not fit; else what may not be parted from it goes along to the new line
            // when it fits there.
            const int w = widthOf(pos, length);
            if (x + w > textWidth && pos > lineStart) {
                const Char before =
                    prevWide != kNone ? CharAt(s, prevWide, pos - prevWide) : CharAt(s, pos - 1, 1);
                if (BreakBetween(before, CharAt(s, pos, length)) == Break::Free) {
                    newLine(pos);
                } else {
                    const Carry carry = lastBreak(w);
                    newLine(carry.at);
                    x = carry.width;
                }
            }
            prevPrevWide = prevWide;
            prevWide = pos;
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
            // Break before the Latin word that overflows, or inside a word longer than the line;
            // the part of the word already laid out moves to the new line. Where a mark holds on
            // to the word (“word, or an ASCII comma after a Chinese character), the break goes
            // further back.
            if (wordBreak <= lineStart) {
                newLine(pos);
            } else if (BreakBetween(CharBeforeWord(s, wordBreak), CharAt(s, wordBreak, 1)) ==
                       Break::Free) {
                const std::size_t breakAt = wordBreak;
                newLine(breakAt);
                x = widthUpTo(breakAt);
            } else {
                const Carry carry = lastBreak(w);
                newLine(carry.at);
                x = carry.width;
            }
            continue;
        }
        x += w;
        prevWide = prevPrevWide = kNone;
        ++pos;
        if (c == ' ' || c == '\t')
            wordBreak = pos;
    }
    if (lineStart < n)
        starts.push_back(static_cast<uint32_t>(lineStart));
    return starts;
}

} // namespace pageloom
