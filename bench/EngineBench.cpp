// The engine's hot paths on the largest novel the reader opens.
#include "NovelFixture.h"

#include "core/text/GbBig5.h"
#include "core/text/Gbk.h"
#include "core/text/TextEncoding.h"
#include "core/text/UnicodeToGb18030.h"
#include "core/text/Utf8Blocks.h"
#include "core/text/Utf8ToGb18030Paths.h"
#include "reader/engine/pages/BookCore.h"
#include "reader/engine/pages/LineBreaker.h"
#include "reader/engine/pages/Search.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace pageloom::bench {
namespace {

struct Options {
    bool lfOnly = false;
    bool big5AndParagraphs = false;
    bool utf8 = false; // the novel as UTF-8, converted while it is read
};

// Open to first spread: OpenFile, Init_Text, Init_Page_Do, Init_Page, ChangeYe(1).
void OpenToFirstSpread(BookCore& book, const std::string& path, bool big5AndParagraphs) {
    book.switches().BIG5 = big5AndParagraphs;
    book.switches().Chap = big5AndParagraphs;
    if (!book.Open(path, path))
        std::abort();
}

// One book for all benchmarks, as in a running reader.
BookCore& Book() {
    static FixedWidthHost host;
    static ProcessingSwitches switches;
    static BookCore* book = NewBook(host, switches);
    return *book;
}

void BM_OpenToFirstSpread(benchmark::State& state, Options options) {
    BookCore& book = Book();
    const std::string& path = options.utf8 ? Utf8NovelFile() : NovelFile(options.lfOnly);
    for (auto _ : state) {
        OpenToFirstSpread(book, path, options.big5AndParagraphs);
        benchmark::DoNotOptimize(book.LabelPage1().data());
    }
    state.counters["pages"] = book.pages().YeCount();
    state.SetBytesProcessed(state.iterations() * MaxFileSize);
}
BENCHMARK_CAPTURE(BM_OpenToFirstSpread, plain, Options{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenToFirstSpread, big5_and_paragraphs, Options{false, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenToFirstSpread, lf_line_ends, Options{true, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenToFirstSpread, utf8, Options{false, false, true})
    ->Unit(benchmark::kMillisecond);

// The novel with every sentence quoted (“...。”) and two commas in three made a dash or an
// ellipsis: a line ends next to punctuation far more often than in plain narration.
std::string DialogueNovel() {
    const std::string text = MakeNovel("\r\n");
    const std::string ends[] = {Utf8ToGbk("。"), Utf8ToGbk("！"), Utf8ToGbk("？")};
    const std::string comma = Utf8ToGbk("，");
    const std::string open = Utf8ToGbk("“"), close = Utf8ToGbk("”");
    const std::string marks[] = {comma, Utf8ToGbk("——"), Utf8ToGbk("……")};
    std::string out;
    out.reserve(text.size() * 5 / 4);
    int commas = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharLength(text, i);
        const std::string_view c(text.data() + i, length);
        if (c == comma)
            out += marks[commas++ % 3];
        else if (c == ends[0] || c == ends[1] || c == ends[2])
            out.append(c).append(close).append(open);
        else
            out += c;
        i += length;
    }
    return out;
}

// The line breaker alone over the whole novel at the width of the book's page.
void BM_WrapLines(benchmark::State& state) {
    const std::string text = state.range(0) ? DialogueNovel() : MakeNovel("\r\n");
    FixedWidthHost host;
    CharWidths widths(host);
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = WrapLines(text, 230 - Pagination::MemoInset, widths).size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_WrapLines)->ArgName("dialogue")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The UTF-8 novel turned into GB18030 in memory, by each path this processor has.
void BM_ConvertUtf8(benchmark::State& state, bool avx512) {
    if (avx512 && !HasAvx512Blocks()) {
        state.SkipWithError("not on this processor");
        return;
    }
    std::ifstream file(Utf8NovelFile(), std::ios::binary);
    const std::string utf8((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    std::string text(MaxGb18030Size(utf8.size()), '\0');
    for (auto _ : state)
        benchmark::DoNotOptimize(avx512 ? Utf8ToGb18030(utf8, text.data())
                                        : Utf8ToGb18030Scalar(utf8, text.data()));
    state.SetBytesProcessed(state.iterations() * utf8.size());
}
BENCHMARK_CAPTURE(BM_ConvertUtf8, scalar, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertUtf8, avx512, true)->Unit(benchmark::kMillisecond);

void BM_DetectAndConvertBig5(benchmark::State& state) {
    const std::string text = MakeNovel("\r\n");
    for (auto _ : state) {
        bool big5 = IsBIG5Text(text);
        std::string gb = BIG5ToGB(text);
        benchmark::DoNotOptimize(big5);
        benchmark::DoNotOptimize(gb.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_DetectAndConvertBig5)->Unit(benchmark::kMillisecond);

// A conversion switch turned on with the novel open: the pipeline runs again from the raw
// chunks (GB to BIG5 by phrase on every core, or by the character tables) and the converted
// text is paginated, as the reader does before it shows the spread again.
void BM_SwitchConversionOn(benchmark::State& state) {
    BookCore& book = Book();
    OpenToFirstSpread(book, NovelFile(false), false);
    book.switches().GB = true;
    book.switches().Phrases = state.range(0) != 0;
    for (auto _ : state) {
        book.Init_Page_Do();
        book.Init_Page();
        book.ChangeYe(1);
        benchmark::DoNotOptimize(book.LabelPage1().data());
    }
    state.counters["pages"] = book.pages().YeCount();
    book.switches().GB = false;
    book.switches().Phrases = false;
    state.SetBytesProcessed(state.iterations() * MaxFileSize);
}
BENCHMARK(BM_SwitchConversionOn)
    ->ArgName("phrases")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_PageTurn(benchmark::State& state) {
    const bool far = state.range(0) != 0;
    BookCore& book = Book();
    OpenToFirstSpread(book, NovelFile(false), false);
    const int last = book.pages().YeCount();
    int page = 1;
    for (auto _ : state) {
        page = far ? (page == 1 ? last : 1) : (page + 2 > last ? 1 : page + 2);
        book.ChangeYe(page);
        benchmark::DoNotOptimize(book.LabelPage1().data());
    }
}
BENCHMARK(BM_PageTurn)->ArgName("far")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// "查找..." from page 1 for a text found only on the last page: every chunk is scanned, folded
// for a search that ignores case.
void BM_SearchToTheLastPage(benchmark::State& state) {
    BookCore& book = Book();
    OpenToFirstSpread(book, NovelFile(false), false);
    const ChunkStore& store = book.store();
    std::string_view last = store.Processed(store.ChunkCount);
    while (last.ends_with("\r\n"))
        last.remove_suffix(2);
    const std::string needle(last.substr(last.rfind("\r\n") + 2)); // the last line
    for (auto _ : state) {
        const auto hit = FindFrom(store, book.pages(), needle, state.range(0) != 0, 1);
        if (!hit || hit->page < book.pages().YeCount() - 1)
            state.SkipWithError("not found on the last spread");
    }
}
BENCHMARK(BM_SearchToTheLastPage)->ArgName("case")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "查找下一个" for the most frequent character: one hit after another from page 1.
void BM_SearchNextFrequent(benchmark::State& state) {
    BookCore& book = Book();
    OpenToFirstSpread(book, NovelFile(false), false);
    const std::string needle = Utf8ToGbk("的");
    const int lines = book.pages().PageLines();
    int from = 1;
    for (auto _ : state) {
        const auto hit = FindFrom(book.store(), book.pages(), needle, false, from);
        from = hit ? (hit->page - 1) * lines + hit->line + 1 : 1;
    }
}
BENCHMARK(BM_SearchNextFrequent)->Unit(benchmark::kMicrosecond);

// "编辑" and "保存修改" on a spread in the middle of the novel, with the pagination after it.
void BM_EditAndSaveASpread(benchmark::State& state) {
    BookCore& book = Book();
    OpenToFirstSpread(book, NovelFile(false), false);
    const int middle = book.pages().YeCount() / 2 | 1;
    book.ChangeYe(middle);
    for (auto _ : state) {
        book.SetEditMode(true);
        book.Init_Page_String();
        book.SetEditMode(false);
        book.WriteBack(book.EditorLeft(), book.EditorRight());
        book.Paginate();
        book.ChangeYe(middle);
    }
}
BENCHMARK(BM_EditAndSaveASpread)->Unit(benchmark::kMillisecond);

// Peak memory of a fresh process that opens the novel (or its UTF-8 form) to its first spread,
// as a multiple of the GBK file's size. The process is this program started again, so nothing the
// other benchmarks allocated counts.
constexpr char kPeakChild[] = "PAGELOOM_PEAK_CHILD";

long PeakChild(const std::string& path, bool big5AndParagraphs) {
    FixedWidthHost host;
    ProcessingSwitches switches;
    BookCore* book = NewBook(host, switches);
    OpenToFirstSpread(*book, path, big5AndParagraphs);
    // The peak of this process image alone (getrusage would include the parent's).
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
}

void BM_PeakMemory(benchmark::State& state) {
    const std::string path = state.range(1) ? Utf8NovelFile() : NovelFile(false);
    long peakKb = 0;
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0)
            std::abort();
        if (pid_t child = fork(); child == 0) {
            dup2(channel[1], STDOUT_FILENO);
            setenv(kPeakChild, state.range(0) ? "big5" : "plain", 1);
            setenv("PAGELOOM_NOVEL", path.c_str(), 1);
            execl("/proc/self/exe", "engine_bench", nullptr);
            _exit(127);
        } else {
            close(channel[1]);
            if (read(channel[0], &peakKb, sizeof peakKb) != sizeof peakKb)
                std::abort();
            close(channel[0]);
            waitpid(child, nullptr, 0);
        }
    }
    state.counters["peak_MB"] = peakKb / 1024.0;
    state.counters["x_file"] = peakKb * 1024.0 / MaxFileSize;
}
BENCHMARK(BM_PeakMemory)
    ->ArgNames({"big5_paragraphs", "utf8"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pageloom::bench

int main(int argc, char** argv) {
    using namespace pageloom::bench;
    if (const char* mode = std::getenv(kPeakChild)) {
        long kb = PeakChild(std::getenv("PAGELOOM_NOVEL"), std::string(mode) == "big5");
        return write(STDOUT_FILENO, &kb, sizeof kb) == sizeof kb ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
