// ReplaceAllNoCase against a slow reference that compares at every offset. The input is the
// pattern length, the replacement length, the pattern, the replacement and the text.
#include "FuzzSupport.h"
#include "reader/engine/text/TextCleanup.h"

#include <string>

using namespace pageloom;

namespace {

// Only ASCII A to Z fold to lower case; every other byte, including each byte of a GBK pair, must
// match exactly.
char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
    // A match that would run past the end of the text is no match.
    if (at + pattern.size() > text.size())
        return false;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (Fold(text[at + k]) != Fold(pattern[k]))
            return false;
    }
    return true;
}

std::string SlowReplaceAll(std::string_view pattern, std::string_view replacement,
                           std::string_view text) {
    // An empty pattern would match at every offset without moving i, so the text comes back
    // unchanged.
    if (pattern.empty())
        return std::string(text);
    std::string out;
    std::size_t i = 0;
    // Matches are taken left to right and skipped whole, so they never overlap: pattern "aa" in
    // "AAA" gives the replacement followed by "A".
    while (i < text.size()) {
        if (MatchesAt(text, i, pattern)) {
            out += replacement;
            i += pattern.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::size_t patternLength = in.Byte() % 9;
    const std::size_t replacementLength = in.Byte() % 9;
    const std::string_view pattern = in.Take(patternLength);
    const std::string_view replacement = in.Take(replacementLength);
    // The copy is edited in place, while the reference reads the unchanged input.
    std::string text(in.Rest());
    ReplaceAllNoCase(pattern, replacement, text);
    FUZZ_CHECK(text == SlowReplaceAll(pattern, replacement, in.Rest()),
               "the same replacements as a compare at every offset");
    return 0;
}
