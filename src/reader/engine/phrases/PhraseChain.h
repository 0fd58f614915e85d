// OpenCC's conversion of a text, on code points: maximum-match segmentation (at each place the
// longest key of the segmentation dictionary that starts there is a segment; characters that
// start none gather into one segment), then each conversion of the chain applied to each
// segment on its own (at each place of the segment the match of the conversion's group within
// the segment is replaced by its value; a character that starts none stays).
#pragma once

#include "reader/engine/phrases/OpenccDictionary.h"
#include "reader/engine/phrases/PrefixTrie.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pageloom {

class PhraseChain {
public:
    // The segmentation dictionary and the groups of the conversions, in order; the chain keeps
    // what it needs of them. A group that holds `segmentation` itself (by address) is known to
    // match nothing of it inside the characters gathered between segments.
    PhraseChain(const Dictionary& segmentation,
                const std::vector<std::vector<const Dictionary*>>& chain);
    // It points into itself.
    PhraseChain(const PhraseChain&) = delete;
    PhraseChain& operator=(const PhraseChain&) = delete;

    // Buffers a caller keeps between calls, so that converting allocates nothing once they
    // have grown.
    struct Scratch {
        std::u32string first;
        std::u32string second;
    };

    // Appends the conversion of `text` to `out`. Code points above U+10FFFF (raw bytes) are
    // in no key and stay as they are.
    void Convert(std::u32string_view text, std::u32string& out, Scratch& scratch) const;

    // True when `c` is in no key of any dictionary of the chain: it converts to itself and no
    // match reaches over it, so converting a text in two parts cut after it gives the same as
    // converting it whole.
    bool IsSeam(char32_t c) const { return c > 0x10FFFF || (inKeys_[c >> 6] >> (c & 63) & 1) == 0; }

private:
    // Converts the gathered characters [begin, end) through the chain onto `out`.
    void ConvertRun(const char32_t* begin, const char32_t* end, std::u32string& out,
                    Scratch& scratch) const;
    // Converts a matched segment, through the whole first group.
    std::u32string ConvertSegment(std::u32string_view segment) const;

    PrefixTrie segmentation_;
    std::vector<PrefixTrie> chain_;
    // The first group without the segmentation dictionary, when it holds that and more.
    std::optional<PrefixTrie> firstWithoutSegmentation_;
    // What the first conversion of gathered characters matches with: chain_[0], the group
    // above, or nothing (null) when the group held the segmentation dictionary alone.
    const PrefixTrie* firstInRuns_ = nullptr;
    // The conversion of each key of the segmentation dictionary, by its PrefixTrie id.
    std::u32string segmentOutputs_;
    std::vector<uint32_t> segmentStarts_;
    std::vector<uint64_t> inKeys_; // a bit per code point up to U+10FFFF
};

} // namespace pageloom
