// Measuring characters in the page font: PageMeasure against laying out every character alone
// (the reader's earlier way), on the offscreen platform with the fonts the reader uses.
//
// A novel asks some 5,000 distinct characters once per page font. What costs is the first
// layout of a glyph in a font engine (FreeType loads and hints it); Qt keeps its engines and
// their glyphs for the whole run. So every iteration runs in a child process forked from a
// main that has measured nothing: its engines are new, as in a reader just started, while the
// font files are in memory, as after any earlier start.
#include "NovelFixture.h"

#include "reader/window/PageMeasure.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <vector>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace pageloom::bench {
namespace {

// The reader's earlier measure: each character's text laid out by Qt alone.
class LayOutEachCharacter : public TextMeasure {
public:
    void SetPageFont(const QFont& font) { metrics_ = QFontMetricsF(font); }
    int CharWidth(uint32_t code) override {
        const QString text = PageMeasure::CodeText(code);
        return static_cast<int>(std::ceil(metrics_.horizontalAdvance(text)));
    }
    int TextHeight(const std::string& text) override { return CrLfLineCount(text) * 16; }

private:
    QFontMetricsF metrics_{QFont()};
};

// 4,999 distinct characters as a novel has them: the punctuation and full-width rows of GB2312,
// then its Chinese characters from the most frequent level on.
std::vector<uint16_t> NovelCharacters() {
    std::vector<uint16_t> codes;
    for (int lead : {0xA1, 0xA3})
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    for (int lead = 0xB0; codes.size() < 4999; ++lead)
        for (int trail = 0xA1; trail <= 0xFE && codes.size() < 4999; ++trail)
            codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    return codes;
}

// What `work` took in a child process: its time, its processor time (steadier than the time
// on a busy machine), and how much memory it touched that the process had not (font files
// mapped and read, glyph caches).
struct ChildCost {
    double seconds = 0;
    double cpuSeconds = 0;
    long residentKb = 0;
};

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

long ResidentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <typename Work> ChildCost CostInChild(Work work) {
    int channel[2];
    if (pipe(channel) != 0)
        std::abort();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const long residentBefore = ResidentKb();
        const double cpuBefore = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        work();
        ChildCost cost;
        cost.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cost.cpuSeconds = CpuSeconds() - cpuBefore;
        cost.residentKb = ResidentKb() - residentBefore;
        _exit(write(channel[1], &cost, sizeof cost) == sizeof cost ? 0 : 1);
    }
    close(channel[1]);
    ChildCost cost;
    if (child < 0 || read(channel[0], &cost, sizeof cost) != sizeof cost)
        std::abort();
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return cost;
}

// Runs `work` once in a child per iteration, reporting its time, and its processor time and
// the memory it touched on average.
template <typename Work> void RunInChildren(benchmark::State& state, Work work) {
    double cpuSeconds = 0;
    long residentKb = 0;
    for (auto _ : state) {
        const ChildCost cost = CostInChild(work);
        state.SetIterationTime(cost.seconds);
        cpuSeconds += cost.cpuSeconds;
        residentKb += cost.residentKb;
    }
    const double n = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["cpu_ms"] = cpuSeconds * 1000 / n;
    state.counters["touched_MB"] = residentKb / 1024.0 / n;
}

// The page fonts measured: the default page font (宋体 12, drawn with AR PL UMing CN) and a
// large AR PL UKai.
struct FontChoice {
    const char* family;
    int points;
} const kFonts[] = {{"宋体", 12}, {"AR PL UKai CN", 20}};

// Setting the page font and measuring the novel's first `chars` characters in it. One character
// costs what any first use of the font costs (its engine, FreeType's face and hinter).
template <typename Measure> void BM_MeasureNovelCharacters(benchmark::State& state) {
    QFont font(kFonts[state.range(0)].family);
    font.setPointSize(kFonts[state.range(0)].points);
    std::vector<uint16_t> codes = NovelCharacters();
    codes.resize(state.range(1));
    RunInChildren(state, [&] {
        Measure measure;
        measure.SetPageFont(font);
        long total = 0;
        for (uint16_t code : codes)
            total += measure.CharWidth(code);
        benchmark::DoNotOptimize(total);
    });
    state.SetItemsProcessed(state.iterations() * codes.size());
}
BENCHMARK_TEMPLATE(BM_MeasureNovelCharacters, LayOutEachCharacter)
    ->ArgNames({"font", "chars"})
    ->ArgsProduct({{0, 1}, {1, 4999}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MeasureNovelCharacters, PageMeasure)
    ->ArgNames({"font", "chars"})
    ->ArgsProduct({{0, 1}, {1, 4999}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Open to first spread of the 28 MB novel in the default page font, as at start (engine_bench
// measures the same open with a fixed-width stand-in for the font).
template <typename Measure> void BM_OpenToFirstSpreadInPageFont(benchmark::State& state) {
    QFont font("宋体");
    font.setPointSize(12);
    const std::string& path = NovelFile(false);
    RunInChildren(state, [&] {
        FixedWidthHost host; // no progress window, an empty clipboard
        ProcessingSwitches switches;
        Measure measure;
        measure.SetPageFont(font);
        BookCore book(host, measure, host, switches);
        book.SetPageArea(230, 330);
        if (!book.Open(path, path))
            std::abort();
        benchmark::DoNotOptimize(book.LabelPage1().data());
    });
}
BENCHMARK_TEMPLATE(BM_OpenToFirstSpreadInPageFont, LayOutEachCharacter)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenToFirstSpreadInPageFont, PageMeasure)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pageloom::bench
