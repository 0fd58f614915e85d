#include "reader/engine/text/TextCleanup.h"

#include <algorithm>
#include <cstring>

namespace pageloom {

const std::vector<std::string> ListChap1 = {".", "!", "?", "\"", ";", ")", ":"};
const std::vector<std::string> ListChap2 = {
    "\xA1\xA3", // 。
    "\xA3\xA1", // ！
    "\xA3\xBF", // ？
    "\xA1\xAD", // …
    "\xA1\xB1", // ”
    "\xA3\xBB", // ；
    "\xA3\xA9", // ）
    "\xA3\xBA", // ：
};

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kIdeoSpace = "\xA1\xA1";           // 　
constexpr std::string_view kIdeoSpaces2 = "\xA1\xA1\xA1\xA1"; // 　　
constexpr std::string_view kSpaces2 = "  ";
constexpr std::string_view kSpaces4 = "    ";

inline char FoldChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// First `c` in [from, end), or `end` when there is none.
inline const char* FindChar(const char* from, const char* end, char c) {
    if (from >= end)
        return end;
    const void* hit = std::memchr(from, c, static_cast<size_t>(end - from));
    return hit ? static_cast<const char*>(hit) : end;
}

// Offset of the first CR LF at or after `from`, or npos.
size_t FindCrLf(std::string_view text, size_t from) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin + from;
    while (true) {
        const char* cr = FindChar(p, end, '\r');
        if (cr == end || cr + 1 == end)
            return std::string_view::npos;
        if (cr[1] == '\n')
            return static_cast<size_t>(cr - begin);
        p = cr + 1;
    }
}

} // namespace

std::string NormalizeLineBreaks(std::string text) {
    std::optional<std::string> repaired = RepairedLineBreaks(text);
    return repaired ? std::move(*repaired) : std::move(text);
}

std::optional<std::string> RepairedLineBreaks(std::string_view text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // The next CR and LF at or after p, found lazily so each byte is scanned once per kind.
    const char* nextCr = FindChar(begin, end, '\r');
    const char* nextLf = FindChar(begin, end, '\n');
    const char* p = begin;
    const char* copied = begin; // everything before this is already in `out`
    std::string out;
    bool changed = false;
    while (true) {
        if (nextCr < p)
            nextCr = FindChar(p, end, '\r');
        if (nextLf < p)
            nextLf = FindChar(p, end, '\n');
        const char* q = std::min(nextCr, nextLf);
        if (q == end)
            break;
        if (*q == '\r' && q + 1 < end && q[1] == '\n') {
            p = q + 2;
            continue;
        }
        // A CR without LF after it, or an LF that no CR took: either becomes CR LF.
        if (!changed) {
            out.reserve(text.size() + text.size() / 16 + 16);
            changed = true;
        }
        out.append(copied, static_cast<size_t>(q - copied));
        out.append(kCrLf);
        p = copied = q + 1;
    }
    if (!changed)
        return std::nullopt;
    out.append(copied, static_cast<size_t>(end - copied));
    return out;
}

void ReplaceAllNoCase(std::string_view pattern, std::string_view replacement, std::string& text) {
    const size_t m = pattern.size();
    if (m == 0 || m > text.size())
        return;
    std::string folded(pattern);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldChar);
    const char first = folded[0];
    const bool firstIsLetter = first >= 'a' && first <= 'z';
    const char* const data = text.data();
    const size_t last = text.size() - m; // last offset a match can start at

    auto findFrom = [&](size_t i) -> size_t {
        while (i <= last) {
            if (firstIsLetter) {
                while (i <= last && FoldChar(data[i]) != first)
                    ++i;
                if (i > last)
                    return std::string::npos;
            } else {
                const void* hit = std::memchr(data + i, first, last - i + 1);
                if (!hit)
                    return std::string::npos;
                i = static_cast<size_t>(static_cast<const char*>(hit) - data);
            }
            size_t k = 1;
            while (k < m && FoldChar(data[i + k]) == folded[k])
                ++k;
            if (k == m)
                return i;
            ++i;
        }
        return std::string::npos;
    };

    size_t hit = findFrom(0);
    if (hit == std::string::npos)
        return;
    std::string out;
    out.reserve(replacement.size() > m ? text.size() + text.size() / 8 : text.size());
    size_t copied = 0;
    while (hit != std::string::npos) {
        out.append(data + copied, hit - copied);
        out.append(replacement);
        copied = hit + m;
        hit = findFrom(copied);
    }
    out.append(data + copied, text.size() - copied);
    text = std::move(out);
}

namespace {

// Removes "<" ... ">" spans and a CR LF right after each; see HtmlToText.
std::string RemoveTags(std::string text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* place = begin;  // where the next search starts
    const char* copied = begin; // everything before this is already in `out`
    const char* lt = FindChar(place, end, '<');
    const char* gt = FindChar(place, end, '>');
    std::string out;
    bool changed = false;
    while (lt != end && gt != end) {
        if (gt < lt) {
            // A ">" with no "<" before it stays; go on from the "<".
            place = lt;
            gt = FindChar(place, end, '>');
            continue;
        }
        if (!changed) {
            out.reserve(text.size());
            changed = true;
        }
        out.append(copied, static_cast<size_t>(lt - copied));
        place = gt + 1;
        if (end - place >= 2 && place[0] == '\r' && place[1] == '\n')
            place += 2;
        copied = place;
        lt = FindChar(place, end, '<');
        gt = FindChar(place, end, '>');
    }
    if (!changed)
        return text;
    out.append(copied, static_cast<size_t>(end - copied));
    return out;
}

// The punctuation lists, folded once, for testing the end of the text before a break: first the
// last two bytes against the Chinese list, then the last byte against the ASCII list. Entries of
// another size can never equal the bytes tested and are left out; the order of the entries
// cannot change whether one of them matches.
class SentenceEnds {
public:
    SentenceEnds(const std::vector<std::string>& ascii, const std::vector<std::string>& chinese) {
        for (const std::string& entry : ascii) {
            if (entry.size() == 1)
                ascii_[static_cast<unsigned char>(FoldChar(entry[0]))] = true;
        }
        for (const std::string& entry : chinese) {
            if (entry.size() == 2)
                chinese_.push_back(Pair(FoldChar(entry[0]), FoldChar(entry[1])));
        }
    }

    bool EndsSentence(std::string_view done) const {
        const size_t n = done.size();
        if (n >= 2) {
            const unsigned pair = Pair(FoldChar(done[n - 2]), FoldChar(done[n - 1]));
            if (std::find(chinese_.begin(), chinese_.end(), pair) != chinese_.end())
                return true;
        }
        return n >= 1 && ascii_[static_cast<unsigned char>(FoldChar(done[n - 1]))];
    }

private:
    static unsigned Pair(char a, char b) {
        return static_cast<unsigned char>(a) << 8 | static_cast<unsigned char>(b);
    }

    bool ascii_[256] = {};
    std::vector<unsigned> chinese_;
};

} // namespace

std::string HtmlToText(std::string_view input) {
    std::string text(input);
    ReplaceAllNoCase("&nbsp;", " ", text);
    ReplaceAllNoCase("&quot;", "\"", text);
    ReplaceAllNoCase("<br>", "\r\n", text);
    ReplaceAllNoCase("<p>", "\r\n", text);
    return RemoveTags(std::move(text));
}

std::string SmartParagraphs(std::string_view text, const std::vector<std::string>& ascii,
                            const std::vector<std::string>& chinese) {
    // Every change happens at or after the break being looked at, so the text before it is
    // final: the bytes before a CR are the tail of `out`, the bytes after its LF are still the
    // input's. A search for the next break starts after the current one in the input, so a CR
    // LF pair made by a join (a CR before the break, an LF after it) is never looked at.
    const SentenceEnds ends(ascii, chinese);
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 16);
    size_t copied = 0;
    size_t cr;
    while ((cr = FindCrLf(text, copied)) != std::string_view::npos) {
        out.append(text.data() + copied, cr - copied);
        const size_t next = cr + 2;
        if (ends.EndsSentence(out)) {
            out.append(kCrLf);
            const std::string_view indent = text.substr(next, 4);
            if (indent != kIdeoSpaces2 && indent != kSpaces4)
                out.append(kIdeoSpaces2);
        } else {
            const std::string_view indent = text.substr(next, 2);
            if (indent == kIdeoSpace || indent == kSpaces2)
                out.append(kCrLf);
            // Otherwise the break is dropped and the two lines are joined.
        }
        copied = next;
    }
    out.append(text.data() + copied, text.size() - copied);
    return out;
}

} // namespace pageloom
