// Finding the table of contents of the largest novel (28,405,000 bytes, 7,533 chapters in 40
// volumes) on one core, by the rule set Auto picks, and cut into sections by length.
#include "ChapteredNovel.h"
#include "reader/chapters/ChapterFinder.h"
#include "reader/engine/document/ChunkStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace pageloom {
namespace {

const std::string& Novel() {
    static const std::string text = MakeChapteredNovel(7533, 40, MaxFileSize).text;
    return text;
}

std::vector<std::string_view> Memos() {
    std::vector<std::string_view> memos;
    for (int i = 1; i <= ChunkCountFor(Novel().size()); ++i)
        memos.push_back(ChunkOf(Novel(), i));
    return memos;
}

void BM_FindChapters(benchmark::State& state, ChapterChoice choice, std::size_t expected) {
    const std::vector<std::string_view> memos = Memos();
    for (auto _ : state) {
        std::optional<ChapterTable> table = FindChapters(memos, choice);
        if (!table || (expected && table->entries.size() != expected))
            std::abort();
        benchmark::DoNotOptimize(table->entries.data());
    }
    state.SetBytesProcessed(state.iterations() * MaxFileSize);
}
BENCHMARK_CAPTURE(BM_FindChapters, auto, ChapterChoice{}, 7533 + 40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindChapters, sections, ChapterChoice::OfSections(), 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindChapters, expression,
                  ChapterChoice::OfExpression(QStringLiteral("^第.+[章卷]")), 7533 + 40)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pageloom

BENCHMARK_MAIN();
