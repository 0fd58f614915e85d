/*
 * Runs the text processing steps over the chunk banks: Init_Text normalizes line breaks in the raw
 * bank, and Init_Page_Do copies raw to processed and then applies, in order, at most one code
 * conversion, HTML conversion and smart paragraphs, each switched by ProcessingSwitches and shown
 * under its own progress window when it runs.
 */
#include "core/Pipeline.h"

#include "core/GbBig5.h"
#include "core/TextCleanup.h"

#include <string>
#include <utility>

namespace pageloom {
namespace {

// Applies `change` to chunks 1..ChunkCount of one bank under a progress window.
template <typename Change>
void EachChunk(std::array<std::string, ChunkSlots>& bank, int count, Host& host,
               const std::string& caption, Change change) {
    // One step per chunk; bank slots are 0-based while chunks are numbered from 1.
    ProgressScope progress(host, count, caption);
    for (int i = 1; i <= count; ++i) {
        progress.Step(i);
        change(bank[i - 1]);
    }
}

} // namespace

void Init_Text(ChunkStore& store, Host& host) {
    EachChunk(store.raw, store.ChunkCount, host, "处理文本",
              [](std::string& chunk) { chunk = NormalizeLineBreaks(std::move(chunk)); });
}

// The two encoding switches choose the conversion: BIG5 alone converts to GB, GB alone to BIG5,
// both hand over to Init_AutoGB and AutoToGB, and with neither set no conversion runs.
void Init_BIG5(ChunkStore& store, const ProcessingSwitches& switches, Host& host) {
    if (!switches.BIG5 || switches.GB)
        return;
    EachChunk(store.processed, store.ChunkCount, host, "转换为GB码", BIG5ToGBInPlace);
}

void Init_GB(ChunkStore& store, const ProcessingSwitches& switches, Host& host) {
    if (switches.BIG5 || !switches.GB)
        return;
    EachChunk(store.processed, store.ChunkCount, host, "转换为BIG5码", GBToBIG5InPlace);
}

void Init_AutoGB(ChunkStore& store, const ProcessingSwitches& switches, Host& host) {
    if (!switches.BIG5 || !switches.GB)
        return;
    if (switches.AutoToGB)
        EachChunk(store.processed, store.ChunkCount, host, "自动转换为GB码", AutoToGBInPlace);
    else
        EachChunk(store.processed, store.ChunkCount, host, "自动转换为BIG5码", AutoToBIG5InPlace);
}

void Init_Html(ChunkStore& store, const ProcessingSwitches& switches, Host& host) {
    if (!switches.Html)
        return;
    EachChunk(store.processed, store.ChunkCount, host, "处理HTML",
              [](std::string& chunk) { chunk = HtmlToText(chunk); });
}

void Init_Chap(ChunkStore& store, const ProcessingSwitches& switches, Host& host) {
    if (!switches.Chap)
        return;
    EachChunk(store.processed, store.ChunkCount, host, "智能分段",
              [](std::string& chunk) { chunk = SmartParagraphs(chunk, ListChap1, ListChap2); });
}

void Init_Page_Do(ChunkStore& store, const ProcessingSwitches& switches, Host& host) {
    // Starting from the raw copy means each run rebuilds the processed text from scratch, so
    // switching a step off undoes its effect.
    store.CopyRawToProcessed();
    Init_BIG5(store, switches, host);
    Init_GB(store, switches, host);
    Init_AutoGB(store, switches, host);
    Init_Html(store, switches, host);
    Init_Chap(store, switches, host);
}

} // namespace pageloom
