/*
 * Converts code-point text the way OpenCC does. The constructor builds a trie for the segmentation
 * dictionary and one for each conversion group, works out in advance what each segmentation key
 * converts to, and marks each code point that any key uses. Convert copies the stored output of
 * each segment it finds and sends the characters gathered between segments through ConvertRun,
 * which applies the groups one after another.
 */
#include "reader/engine/phrases/PhraseChain.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <span>

namespace pageloom {
namespace {

// Replaces each match of `trie` in [p, end), tried from the left, by its value, onto `out`.
void Apply(const PrefixTrie& trie, const char32_t* p, const char32_t* end, std::u32string& out) {
    // Greedy from the left: where the trie matches, the whole match is replaced and skipped; a
    // place where no key starts is copied as it is, and the scan moves one code point on.
    while (p < end) {
        const PrefixTrie::Match match = trie.LongestPrefix(p, end);
        if (match.length == 0) {
            out.push_back(*p++);
        } else {
            out.append(trie.Value(match.id));
            p += match.length;
        }
    }
}

} // namespace

PhraseChain::PhraseChain(const Dictionary& segmentation,
                         const std::vector<std::vector<const Dictionary*>>& chain)
    : segmentation_(std::span<const Dictionary* const>(std::array{&segmentation})),
      inKeys_((0x110000 + 63) / 64, 0) {
    assert(!chain.empty());
    for (const std::vector<const Dictionary*>& group : chain)
        chain_.emplace_back(group);

    // No segmentation key fits inside a gathered run, since Convert found none starting at any
    // place of it, so leaving that dictionary out of the first group's trie for runs changes no
    // match.
    std::vector<const Dictionary*> others;
    std::ranges::copy_if(chain.front(), std::back_inserter(others),
                         [&](const Dictionary* d) { return d != &segmentation; });
    // Equal sizes mean the group lacks the segmentation dictionary and chain_[0] serves as it is;
    // an empty `others` means the group held that dictionary alone, so firstInRuns_ stays null and
    // runs pass through unchanged.
    if (others.size() == chain.front().size()) {
        firstInRuns_ = &chain_.front();
    } else if (!others.empty()) {
        firstWithoutSegmentation_.emplace(others);
        firstInRuns_ = &*firstWithoutSegmentation_;
    }

    // Each segmentation key matches itself whole, so its id indexes its conversion; a key held
    // twice shares one id and is filled twice with the same result.
    std::vector<std::u32string> outputs(segmentation_.EntryCount());
    for (const DictionaryEntry& entry : segmentation) {
        const PrefixTrie::Match match =
            segmentation_.LongestPrefix(entry.key.data(), entry.key.data() + entry.key.size());
        assert(match.length == entry.key.size());
        outputs[match.id] = ConvertSegment(entry.key);
    }
    // segmentStarts_[id] and segmentStarts_[id + 1] bound a key's output: for outputs "ab" and "c"
    // the text is "abc" and the starts are [0, 2, 3].
    segmentStarts_.push_back(0);
    for (const std::u32string& output : outputs) {
        segmentOutputs_ += output;
        segmentStarts_.push_back(static_cast<uint32_t>(segmentOutputs_.size()));
    }

    auto mark = [&](const Dictionary& dictionary) {
        for (const DictionaryEntry& entry : dictionary) {
            for (const char32_t c : entry.key)
                inKeys_[c >> 6] |= uint64_t{1} << (c & 63);
        }
    };
    mark(segmentation);
    for (const std::vector<const Dictionary*>& group : chain) {
        for (const Dictionary* dictionary : group)
            mark(*dictionary);
    }
}

std::u32string PhraseChain::ConvertSegment(std::u32string_view segment) const {
    std::u32string text(segment);
    std::u32string next;
    for (const PrefixTrie& conversion : chain_) {
        next.clear();
        Apply(conversion, text.data(), text.data() + text.size(), next);
        text.swap(next);
    }
    return text;
}

void PhraseChain::Convert(std::u32string_view text, std::u32string& out, Scratch& scratch) const {
    const char32_t* const end = text.data() + text.size();
    const char32_t* run = text.data();
    // `run` marks where the characters not yet in a segment begin; each segment found flushes them
    // first, so the output keeps the text's order.
    for (const char32_t* p = run; p < end;) {
        const PrefixTrie::Match match = segmentation_.LongestPrefix(p, end);
        if (match.length == 0) {
            ++p;
            continue;
        }
        ConvertRun(run, p, out, scratch);
        out.append(segmentOutputs_, segmentStarts_[match.id],
                   segmentStarts_[match.id + 1] - segmentStarts_[match.id]);
        p += match.length;
        run = p;
    }
    ConvertRun(run, end, out, scratch);
}

void PhraseChain::ConvertRun(const char32_t* begin, const char32_t* end, std::u32string& out,
                             Scratch& scratch) const {
    if (begin == end)
        return;
    std::u32string* buffers[] = {&scratch.first, &scratch.second};
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        const bool last = i + 1 == chain_.size();
        // Stage i writes into buffer i % 2 while it reads stage i - 1's output from the other
        // buffer, and the last stage appends straight to `out`; with one group, stage 0 reads the
        // text and writes to `out`.
        std::u32string& into = last ? out : *buffers[i % 2];
        if (!last)
            into.clear();
        const std::size_t start = into.size();
        const PrefixTrie* conversion = i == 0 ? firstInRuns_ : &chain_[i];
        if (conversion)
            Apply(*conversion, begin, end, into);
        else
            into.append(begin, end);
        // The next stage reads what this one appended; the pointers are taken after the append,
        // because growing the string may move it.
        begin = into.data() + start;
        end = into.data() + into.size();
    }
}

} // namespace pageloom
