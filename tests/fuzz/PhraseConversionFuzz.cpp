// Conversion by phrase of any bytes, in both directions: converted in two parts cut at the safe
// cut of a prefix, fed to a stream piece by piece, or as chunks on two threads, the text gives
// what converting it whole gives.
#include "FuzzSupport.h"
#include "reader/engine/phrases/PhraseConversion.h"

#include <string>
#include <vector>

using namespace pageloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t step = 1 + input.Byte() % 32;
    const std::uint8_t prefixShare = input.Byte();
    const std::string_view text = input.Rest();
    for (const PhraseDirection direction : {PhraseDirection::GbToBig5, PhraseDirection::Big5ToGb}) {
        std::string error;
        const PhraseConverter* converter = PhraseConverterFor(direction, error);
        FUZZ_CHECK(converter, "OpenCC's dictionaries are installed");
        const std::string whole = converter->Convert(text);

        const std::size_t cut = converter->SafeCut(text.substr(0, text.size() * prefixShare / 255));
        FUZZ_CHECK(cut <= text.size() * prefixShare / 255, "the cut lies in the prefix");
        FUZZ_CHECK(converter->Convert(text.substr(0, cut)) + converter->Convert(text.substr(cut)) ==
                       whole,
                   "a text cut at the safe cut of a prefix converts as the whole");

        PhraseStream stream(*converter);
        std::string streamed;
        std::vector<Chunk> chunks;
        for (std::size_t at = 0; at < text.size(); at += step) {
            streamed += stream.Feed(text.substr(at, step));
            chunks.emplace_back(text.substr(at, step));
        }
        streamed += stream.Finish();
        FUZZ_CHECK(streamed == whole, "the stream's pieces join into the whole conversion");

        std::vector<Chunk*> pointers;
        for (Chunk& chunk : chunks)
            pointers.push_back(&chunk);
        ConvertChunks(*converter, pointers, 2, nullptr);
        std::string joined;
        for (const Chunk& chunk : chunks)
            joined += chunk.Text();
        FUZZ_CHECK(joined == whole, "the chunks join into the whole conversion");
    }
    return 0;
}
