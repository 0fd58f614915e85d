#include "reader/engine/text/Pipeline.h"

#include "core/text/GbBig5.h"
#include "reader/engine/document/DocumentLoader.h"
#include "reader/engine/text/TextCleanup.h"

#include <string>
#include <utility>

namespace pageloom {
namespace {

// Applies `change` to chunks 1..ChunkCount of one bank under a progress window.
template <typename Change>
void EachChunk(std::array<Chunk, ChunkSlots>& bank, int count, Progress& progress,
               const std::string& caption, Change change) {
    ProgressScope scope(progress, count, caption);
    for (int i = 1; i <= count; ++i) {
        scope.Step(i);
        change(bank[i - 1]);
    }
}

// A conversion that works in place, on the chunk's own copy of its bytes.
template <void (*convert)(std::string&)> void InPlace(Chunk& chunk) {
    convert(chunk.Edit());
}

} // namespace

void Init_Text(ChunkStore& store, Progress& progress) {
    EachChunk(store.raw, store.ChunkCount, progress, "处理文本", [](Chunk& chunk) {
        if (std::optional<std::string> repaired = RepairedLineBreaks(chunk))
            chunk = std::move(*repaired);
    });
}

void Init_BIG5(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    if (!switches.BIG5 || switches.GB)
        return;
    EachChunk(store.processed, store.ChunkCount, progress, "转换为GB码", InPlace<BIG5ToGBInPlace>);
}

void Init_GB(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    if (switches.BIG5 || !switches.GB)
        return;
    EachChunk(store.processed, store.ChunkCount, progress, "转换为BIG5码",
              InPlace<GBToBIG5InPlace>);
}

void Init_AutoGB(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    if (!switches.BIG5 || !switches.GB)
        return;
    if (switches.AutoToGB)
        EachChunk(store.processed, store.ChunkCount, progress, "自动转换为GB码",
                  InPlace<AutoToGBInPlace>);
    else
        EachChunk(store.processed, store.ChunkCount, progress, "自动转换为BIG5码",
                  InPlace<AutoToBIG5InPlace>);
}

void Init_Html(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    if (!switches.Html)
        return;
    EachChunk(store.processed, store.ChunkCount, progress, "处理HTML",
              [](Chunk& chunk) { chunk = HtmlToText(chunk); });
}

void Init_Chap(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    if (!switches.Chap)
        return;
    EachChunk(store.processed, store.ChunkCount, progress, "智能分段",
              [](Chunk& chunk) { chunk = SmartParagraphs(chunk, ListChap1, ListChap2); });
}

void Init_Page_Do(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    store.CopyRawToProcessed();
    Init_BIG5(store, switches, progress);
    Init_GB(store, switches, progress);
    Init_AutoGB(store, switches, progress);
    Init_Html(store, switches, progress);
    Init_Chap(store, switches, progress);
}

FileStatus LoadDocument(const std::string& file, const std::string& name, ChunkStore& store,
                        ProcessingSwitches& switches, Progress& progress) {
    if (FileStatus read = OpenFile(file, store, progress); !read)
        return read;
    if (IsHtmlPath(name))
        switches.Html = true;
    Init_Text(store, progress);
    Init_Page_Do(store, switches, progress);
    return {};
}

} // namespace pageloom
