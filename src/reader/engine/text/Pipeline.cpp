#include "reader/engine/text/Pipeline.h"

#include "core/text/GbBig5.h"
#include "reader/engine/document/DocumentLoader.h"
#include "reader/engine/text/TextCleanup.h"

#include <optional>
#include <string>
#include <utility>

namespace pageloom {
namespace {

// A conversion that works in place, on the chunk's own copy of its bytes.
template <void (*convert)(std::string&)> void InPlace(Chunk& chunk) {
    convert(chunk.Edit());
}

// One step of the pipeline: its progress caption under the switches (nothing when they leave
// the step out) and what it does to one chunk. Every step acts on each chunk alone.
struct Step {
    const char* (*caption)(const ProcessingSwitches&);
    void (*apply)(Chunk&, const ProcessingSwitches&);
};

const Step Big5Step{
    [](const ProcessingSwitches& s) { return s.BIG5 && !s.GB ? "转换为GB码" : nullptr; },
    [](Chunk& chunk, const ProcessingSwitches&) { InPlace<BIG5ToGBInPlace>(chunk); }};

const Step GbStep{
    [](const ProcessingSwitches& s) { return !s.BIG5 && s.GB ? "转换为BIG5码" : nullptr; },
    [](Chunk& chunk, const ProcessingSwitches&) { InPlace<GBToBIG5InPlace>(chunk); }};

const Step AutoGbStep{[](const ProcessingSwitches& s) -> const char* {
                          if (!s.BIG5 || !s.GB)
                              return nullptr;
                          return s.AutoToGB ? "自动转换为GB码" : "自动转换为BIG5码";
                      },
                      [](Chunk& chunk, const ProcessingSwitches& s) {
                          if (s.AutoToGB)
                              InPlace<AutoToGBInPlace>(chunk);
                          else
                              InPlace<AutoToBIG5InPlace>(chunk);
                      }};

const Step HtmlStep{[](const ProcessingSwitches& s) { return s.Html ? "处理HTML" : nullptr; },
                    [](Chunk& chunk, const ProcessingSwitches&) { chunk = HtmlToText(chunk); }};

const Step ChapStep{[](const ProcessingSwitches& s) { return s.Chap ? "智能分段" : nullptr; },
                    [](Chunk& chunk, const ProcessingSwitches&) {
                        chunk = SmartParagraphs(chunk, ListChap1, ListChap2);
                    }};

// In the order they run.
const Step* const Steps[] = {&Big5Step, &GbStep, &AutoGbStep, &HtmlStep, &ChapStep};

// Runs one step over processed chunks 1..ChunkCount under a progress window.
void RunStep(const Step& step, ChunkStore& store, const ProcessingSwitches& switches,
             Progress& progress) {
    const char* caption = step.caption(switches);
    if (!caption)
        return;
    ProgressScope scope(progress, store.ChunkCount, caption);
    for (int i = 1; i <= store.ChunkCount; ++i) {
        scope.Step(i);
        step.apply(store.Processed(i), switches);
    }
}

} // namespace

void RepairLineBreaks(Chunk& chunk) {
    if (std::optional<std::string> repaired = RepairedLineBreaks(chunk))
        chunk = std::move(*repaired);
}

void Init_Text(ChunkStore& store, Progress& progress) {
    ProgressScope scope(progress, store.ChunkCount, "处理文本");
    for (int i = 1; i <= store.ChunkCount; ++i) {
        scope.Step(i);
        RepairLineBreaks(store.Raw(i));
    }
}

void Init_BIG5(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    RunStep(Big5Step, store, switches, progress);
}

void Init_GB(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    RunStep(GbStep, store, switches, progress);
}

void Init_AutoGB(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    RunStep(AutoGbStep, store, switches, progress);
}

void Init_Html(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    RunStep(HtmlStep, store, switches, progress);
}

void Init_Chap(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    RunStep(ChapStep, store, switches, progress);
}

void Init_Page_Do(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    store.CopyRawToProcessed();
    for (const Step* step : Steps)
        RunStep(*step, store, switches, progress);
}

void ProcessChunk(Chunk& chunk, const ProcessingSwitches& switches) {
    for (const Step* step : Steps)
        if (step->caption(switches))
            step->apply(chunk, switches);
}

FileStatus OpenDocument(const std::string& file, const std::string& name, ChunkStore& store,
                        ProcessingSwitches& switches, Progress& progress, EncodingChoice encoding) {
    if (FileStatus read = OpenFile(file, store, progress, encoding); !read)
        return read;
    if (IsHtmlPath(name))
        switches.Html = true;
    return {};
}

FileStatus LoadDocument(const std::string& file, const std::string& name, ChunkStore& store,
                        ProcessingSwitches& switches, Progress& progress, EncodingChoice encoding) {
    if (FileStatus read = OpenDocument(file, name, store, switches, progress, encoding); !read)
        return read;
    Init_Text(store, progress);
    Init_Page_Do(store, switches, progress);
    return {};
}

} // namespace pageloom
