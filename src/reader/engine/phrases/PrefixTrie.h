// The keys of a group of dictionaries over code points, matched as OpenCC's DictGroup matches a
// text: the first dictionary of the group that has a key starting the text wins, with its
// longest such key. A trie whose first level is a table over all code points and whose deeper
// edges live in one flat hash table, so that a match costs a table read per character walked.
#pragma once

#include "reader/engine/phrases/OpenccDictionary.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pageloom {

class PrefixTrie {
public:
    // The keys of `group` (at least one dictionary, each alive during the call only). Where a
    // dictionary holds a key twice, its first entry counts, as only one can be matched.
    explicit PrefixTrie(std::span<const Dictionary* const> group);

    struct Match {
        std::size_t length = 0; // in code points; 0 when no key starts the text
        uint32_t id = 0;        // the key's entry, for Value()
    };

    // The match at the start of text[0, end - text); requires text < end. Code points above
    // U+10FFFF are allowed and match nothing.
    Match LongestPrefix(const char32_t* text, const char32_t* end) const {
        assert(text < end);
        uint32_t node = Root(*text);
        Match best;
        std::size_t bestDictionary = groupSize_;
        for (std::size_t depth = 1; node != 0; ++depth) {
            const uint32_t* info = &nodes_[node * stride_];
            for (std::size_t d = 0; d < groupSize_ && d <= bestDictionary; ++d) {
                if (info[1 + d] != NoEntry) {
                    best = {depth, info[1 + d]};
                    bestDictionary = d;
                    break;
                }
            }
            if (info[0] == 0 || text + depth == end)
                break;
            node = Child(node, text[depth]);
        }
        return best;
    }

    // How many entries the trie holds: their ids are 0 to EntryCount() - 1.
    std::size_t EntryCount() const { return valueStarts_.size() - 1; }

    // The value (the first of the entry's values) of a match's key.
    std::u32string_view Value(uint32_t id) const {
        return std::u32string_view(values_).substr(valueStarts_[id],
                                                   valueStarts_[id + 1] - valueStarts_[id]);
    }

private:
    static constexpr uint32_t NoEntry = 0xFFFFFFFF;
    // Code points below this have a slot in the first level (the raw bytes above U+10FFFF that
    // texts may carry included).
    static constexpr char32_t CodeSpace = 0x110100;

    uint32_t Root(char32_t c) const {
        return c < CodeSpace ? rootNodes_[rootPages_[c >> 8] + (c & 0xFF)] : 0;
    }
    uint32_t Child(uint32_t node, char32_t c) const {
        if (c >= CodeSpace)
            return 0;
        const uint64_t key = EdgeKey(node, c);
        for (std::size_t slot = Slot(key);; slot = (slot + 1) & edgeMask_) {
            const uint64_t edge = edges_[slot];
            if (edge >> ChildBits == key)
                return static_cast<uint32_t>(edge & MaxNodes);
            if (edge == 0)
                return 0;
        }
    }
    static uint64_t EdgeKey(uint32_t node, char32_t c) { return uint64_t{node} << 21 | c; }
    std::size_t Slot(uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> edgeShift_);
    }

    uint32_t AddNode();
    uint32_t RootOrAdd(char32_t c);
    uint32_t ChildOrAdd(uint32_t node, char32_t c);
    void InsertEdge(uint64_t key, uint32_t child);
    void GrowEdges();

    // An edge is one number, so that a slot is 8 bytes: its key (the parent node above 21 bits
    // of code point) above the child; 0 marks an empty slot, as no edge leaves the root node 0.
    static constexpr int ChildBits = 21;
    static constexpr uint32_t MaxNodes = (1u << ChildBits) - 1;

    std::size_t groupSize_;
    std::size_t stride_;          // per node: whether it has children, then an entry per dictionary
    std::vector<uint32_t> nodes_; // node 0 is the root, which no edge leads to
    std::vector<uint32_t> rootPages_; // per 256 code points: where their nodes lie in rootNodes_
    std::vector<uint32_t> rootNodes_; // page 0 is empty and shared
    std::vector<uint64_t> edges_;
    std::size_t edgeCount_ = 0;
    std::size_t edgeMask_ = 0;
    int edgeShift_ = 64;
    std::u32string values_;
    std::vector<uint32_t> valueStarts_; // per entry id, and the end
};

} // namespace pageloom
