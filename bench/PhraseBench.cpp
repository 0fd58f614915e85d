// Conversion between GB and BIG5 by phrase over the largest novel the reader opens, as the
// reader converts it: the document's 299 chunks on 1 and 2 threads. libopencc on the same text
// for comparison, and the first use, which loads OpenCC's dictionaries.
#include "NovelFixture.h"

#include "core/text/Gbk.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/phrases/ChainLayout.h"
#include "reader/engine/phrases/PhraseConversion.h"
#include "reader/engine/phrases/PhraseLoading.h"

#include <benchmark/benchmark.h>
#include <opencc/SimpleConverter.hpp>

#include <memory>
#include <vector>

namespace pageloom::bench {
namespace {

const PhraseConverter& ConverterOf(PhraseDirection direction) {
    std::string error;
    const PhraseConverter* converter = PhraseConverterFor(direction, error);
    if (!converter)
        std::abort();
    return *converter;
}

// The generated novel in the source encoding of `direction`: GBK, or the BIG5 that converting
// it by phrase gives.
const std::shared_ptr<const std::string>& NovelIn(PhraseDirection direction) {
    static const auto gbk = std::make_shared<const std::string>(MakeNovel("\r\n"));
    static const auto big5 =
        std::make_shared<const std::string>(ConverterOf(PhraseDirection::GbToBig5).Convert(*gbk));
    return direction == PhraseDirection::GbToBig5 ? gbk : big5;
}

void BM_ConvertNovelChunks(benchmark::State& state, PhraseDirection direction) {
    const unsigned jobs = static_cast<unsigned>(state.range(0));
    const PhraseConverter& converter = ConverterOf(direction);
    const std::shared_ptr<const std::string>& novel = NovelIn(direction);
    ChunkStore store;
    std::vector<Chunk*> chunks;
    for (auto _ : state) {
        state.PauseTiming();
        store.SetRawText(novel, *novel);
        chunks.clear();
        for (int i = 1; i <= store.ChunkCount; ++i)
            chunks.push_back(&store.Raw(i));
        state.ResumeTiming();
        ConvertChunks(converter, chunks, jobs, nullptr);
    }
    state.counters["chunks"] = static_cast<double>(chunks.size());
    state.SetBytesProcessed(state.iterations() * novel->size());
}
BENCHMARK_CAPTURE(BM_ConvertNovelChunks, gb_to_big5, PhraseDirection::GbToBig5)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ConvertNovelChunks, big5_to_gb, PhraseDirection::Big5ToGb)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The whole novel in one call on the calling thread.
void BM_ConvertNovelWhole(benchmark::State& state, PhraseDirection direction) {
    const PhraseConverter& converter = ConverterOf(direction);
    const std::string& novel = *NovelIn(direction);
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.Convert(novel).data());
    state.SetBytesProcessed(state.iterations() * novel.size());
}
BENCHMARK_CAPTURE(BM_ConvertNovelWhole, gb_to_big5, PhraseDirection::GbToBig5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertNovelWhole, big5_to_gb, PhraseDirection::Big5ToGb)
    ->Unit(benchmark::kMillisecond);

// libopencc's s2tw over the same novel as UTF-8 (about 42 MB), on one thread.
void BM_LibopenccNovel(benchmark::State& state) {
    const std::string utf8 = GbkToUtf8(*NovelIn(PhraseDirection::GbToBig5));
    const opencc::SimpleConverter s2tw("s2tw.json");
    for (auto _ : state)
        benchmark::DoNotOptimize(s2tw.Convert(utf8).data());
    state.SetBytesProcessed(state.iterations() * NovelIn(PhraseDirection::GbToBig5)->size());
}
BENCHMARK(BM_LibopenccNovel)->Iterations(1)->Unit(benchmark::kMillisecond);

// Loading a converter: reading OpenCC's dictionaries and building the tables.
void BM_LoadConverter(benchmark::State& state, PhraseDirection direction) {
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(LoadPhraseConverter(direction, OpenccDataFolder, error));
    }
}
BENCHMARK_CAPTURE(BM_LoadConverter, gb_to_big5, PhraseDirection::GbToBig5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadConverter, big5_to_gb, PhraseDirection::Big5ToGb)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pageloom::bench

BENCHMARK_MAIN();
