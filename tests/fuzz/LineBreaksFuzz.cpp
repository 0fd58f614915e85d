// NormalizeLineBreaks on any bytes: every line end becomes exactly one CR LF, nothing else
// changes, and normal text stays as it is. The bytes cut into chunks of a few bytes (as many as
// the first byte says, and one more) as the chunk store cuts a document: each chunk ends between
// characters, and the chunks repaired one by one give what the whole text gives repaired.
#include "FuzzSupport.h"
#include "core/text/TextEncoding.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/text/Pipeline.h"
#include "reader/engine/text/TextCleanup.h"

#include <algorithm>
#include <string>

using namespace pageloom;

namespace {

std::string WithoutLineEnds(std::string_view text) {
    std::string rest(text);
    std::erase_if(rest, [](char c) { return c == '\r' || c == '\n'; });
    return rest;
}

// Line ends as a reader sees them: CR LF, a lone CR or a lone LF each end one line.
std::size_t LineEnds(std::string_view text) {
    std::size_t ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        ends += text[i] == '\r' || text[i] == '\n';
    }
    return ends;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const std::string text = NormalizeLineBreaks(std::string(input));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r')
            FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n', "every CR has its LF");
        if (text[i] == '\n')
            FUZZ_CHECK(i > 0 && text[i - 1] == '\r', "every LF has its CR");
    }
    FUZZ_CHECK(WithoutLineEnds(text) == WithoutLineEnds(input), "only line ends change");
    FUZZ_CHECK(LineEnds(text) == LineEnds(input), "each line end becomes one CR LF");
    FUZZ_CHECK(NormalizeLineBreaks(text) == text, "normal text stays as it is");

    ChunkStore store;
    store.SetRawText(input, input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]));
    std::string raw, repaired;
    for (int i = 1; i <= store.ChunkCount; ++i) {
        const std::size_t end = raw.size() + store.Raw(i).size();
        std::size_t at = raw.size();
        while (at < end)
            at += CharLength(input, at);
        FUZZ_CHECK(at == end, "a chunk ends between characters");
        raw += store.Raw(i);
        RepairLineBreaks(store.Raw(i));
        repaired += store.Raw(i);
    }
    FUZZ_CHECK(input.starts_with(raw) && (store.ChunkCount == MaxChunkCount || raw == input),
               "the chunks hold the text, all of it when it fits");
    FUZZ_CHECK(repaired == NormalizeLineBreaks(raw), "chunks repaired alone repair the whole");
    return 0;
}
