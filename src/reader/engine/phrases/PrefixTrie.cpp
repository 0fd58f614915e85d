/*
 * Builds the trie by inserting each key of each dictionary in group order. First code points go
 * through a paged table and deeper ones through an open-addressing hash table of packed edges.
 * Each node records, for each dictionary, the id of that key's value.
 */
#include "reader/engine/phrases/PrefixTrie.h"

namespace pageloom {

PrefixTrie::PrefixTrie(std::span<const Dictionary* const> group)
    : groupSize_(group.size()), stride_(1 + group.size()), rootPages_(CodeSpace >> 8, 0),
      rootNodes_(256, 0), edges_(1024), edgeMask_(1023), edgeShift_(64 - 10) {
    assert(!group.empty());
    AddNode(); // the root
    valueStarts_.push_back(0);
    for (std::size_t d = 0; d < group.size(); ++d) {
        for (const DictionaryEntry& entry : *group[d]) {
            assert(!entry.key.empty());
            uint32_t node = RootOrAdd(entry.key[0]);
            for (std::size_t i = 1; i < entry.key.size(); ++i)
                node = ChildOrAdd(node, entry.key[i]);
            // Ids count distinct pairs of key and dictionary, so the same key in two dictionaries
            // gets two values, while a repeat within one dictionary is skipped.
            uint32_t& id = nodes_[node * stride_ + 1 + d];
            if (id != NoEntry)
                continue;
            id = static_cast<uint32_t>(valueStarts_.size() - 1);
            values_ += entry.value;
            valueStarts_.push_back(static_cast<uint32_t>(values_.size()));
        }
    }
}

uint32_t PrefixTrie::AddNode() {
    const auto node = static_cast<uint32_t>(nodes_.size() / stride_);
    assert(node <= MaxNodes && "OpenCC's dictionaries hold far fewer characters");
    nodes_.push_back(0);
    nodes_.insert(nodes_.end(), groupSize_, NoEntry);
    return node;
}

uint32_t PrefixTrie::RootOrAdd(char32_t c) {
    assert(c < CodeSpace);
    // Page 0 is the shared all-zero page; the first key on a page gives that page 256 slots of its
    // own, where 0 means no node.
    uint32_t& page = rootPages_[c >> 8];
    if (page == 0) {
        page = static_cast<uint32_t>(rootNodes_.size());
        rootNodes_.resize(rootNodes_.size() + 256, 0);
    }
    uint32_t& node = rootNodes_[page + (c & 0xFF)];
    if (node == 0)
        node = AddNode();
    return node;
}

uint32_t PrefixTrie::ChildOrAdd(uint32_t node, char32_t c) {
    assert(c < CodeSpace);
    if (const uint32_t child = Child(node, c))
        return child;
    const uint32_t child = AddNode();
    // Marks the parent as having children, so LongestPrefix stops at a childless node without a
    // hash lookup.
    nodes_[node * stride_] = 1;
    InsertEdge(EdgeKey(node, c), child);
    return child;
}

void PrefixTrie::InsertEdge(uint64_t key, uint32_t child) {
    // At most half full, so that a miss ends after a slot or two.
    if (2 * (edgeCount_ + 1) > edges_.size())
        GrowEdges();
    std::size_t slot = Slot(key);
    // Linear probing; because the table is kept at most half full, an empty slot always lies
    // ahead.
    while (edges_[slot] != 0)
        slot = (slot + 1) & edgeMask_;
    edges_[slot] = key << ChildBits | child;
    ++edgeCount_;
}

void PrefixTrie::GrowEdges() {
    // Doubles the table and takes one more top bit of the hash as the slot (a shift of 54 covers
    // 1024 slots, 53 covers 2048), then reinserts each edge, so edgeCount_ climbs back to its old
    // value.
    std::vector<uint64_t> old(2 * edges_.size());
    old.swap(edges_);
    edgeMask_ = edges_.size() - 1;
    --edgeShift_;
    edgeCount_ = 0;
    for (const uint64_t edge : old) {
        if (edge != 0)
            InsertEdge(edge >> ChildBits, static_cast<uint32_t>(edge & MaxNodes));
    }
}

} // namespace pageloom
