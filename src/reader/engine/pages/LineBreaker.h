// Breaks a chunk of GBK text into display lines of a given pixel width, as a
// word-wrapping edit control does: lines end at every CR LF and where the next character
// would not fit; Latin words break at blanks, double-byte characters (and the four-byte
// characters of GB18030) anywhere, with the line-breaking rules of Chinese typesetting: closing
// punctuation (，。！？”》 ...) never begins a line, opening punctuation (“《（ ...) never ends
// one, and —— and …… are never split. The characters that may not be parted from the one that
// does not fit go along to the new line with it.
#pragma once

#include "core/ports/TextMeasure.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pageloom {

// Character widths of the page font, asked of the measure once per character and kept,
// so a whole book wraps in one pass. Clear() after the font changes.
class CharWidths {
public:
    explicit CharWidths(TextMeasure& measure) : measure_(measure) { Clear(); }

    void Clear() {
        single_.fill(-1);
        double_.assign(65536, -1);
        quad_.clear();
    }
    int Single(unsigned char c) {
        int& w = single_[c];
        if (w < 0)
            w = measure_.CharWidth(c);
        return w;
    }
    int Double(unsigned char lead, unsigned char trail) {
        int16_t& w = double_[lead << 8 | trail];
        if (w < 0)
            w = static_cast<int16_t>(measure_.CharWidth(static_cast<uint16_t>(lead << 8 | trail)));
        return w;
    }
    // A four-byte character, its bytes as one number, first byte highest.
    int Quad(uint32_t code) {
        auto [w, added] = quad_.try_emplace(code);
        if (added)
            w->second = measure_.CharWidth(code);
        return w->second;
    }
    // The cached double-byte widths by lead * 256 + trail, -1 where not yet measured.
    const int16_t* DoubleTable() const { return double_.data(); }

private:
    TextMeasure& measure_;
    std::array<int, 256> single_;
    std::vector<int16_t> double_;
    std::unordered_map<uint32_t, int> quad_; // rare: emoji, extension B ideographs
};

// The byte offsets at which the display lines of `text` start. A last line that would
// be empty is not listed, so an empty text has no lines and a text ending in CR LF has no
// extra line. Every line fits `textWidth` except a single character wider than it; blanks
// at the end of a line may hang past the edge, as they do in an edit control.
//
// A line ends before the character that does not fit unless that character is a space (it
// hangs past the edge), a closing mark (also , . ; : ! ? ) ] } after a double-byte or four-byte
// character), the second half of —— ―― or ……, or a letter inside a Latin word, or unless the
// character before it is an opening mark (also ( [ { before a double-byte or four-byte
// character). Then the line ends at the last place on it where none of this holds, as long as
// what goes to the new line fits there with that character; a Latin word still moves whole to
// the new line and is broken inside when it is longer than the line. Where no such place fits, a
// Latin word before the character is broken before its last letter, and where that does not fit
// either, the line ends before the character after all.
std::vector<uint32_t> WrapLines(std::string_view text, int textWidth, CharWidths& widths);

} // namespace pageloom
