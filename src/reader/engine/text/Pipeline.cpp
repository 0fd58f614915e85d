/*
 * Runs the text pipeline over a ChunkStore. First the line breaks of the raw chunks are repaired;
 * then the chunks are copied into the processed bank, and the encoding, HTML and smart-paragraph
 * steps run over them. Each step is one progress pass, and the switches may skip it. ChunkByChunk
 * replays the same sequence one chunk at a time, keeping one repaired chunk of lookahead so the
 * encoding stream knows where a phrase run ends. OpenDocument and LoadDocument wrap the file read
 * and turn the HTML switch on from the document's name.
 */
#include "reader/engine/text/Pipeline.h"

#include "reader/engine/document/DocumentLoader.h"
#include "reader/engine/text/TextCleanup.h"

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace pageloom {
namespace {

// One step of the pipeline: its progress caption under the switches (nothing when they leave
// the step out) and what it does to one chunk. Every step acts on each chunk alone.
struct Step {
    // Returns a caption or nullptr. A null caption is how both RunStep and ChunkByChunk decide to
    // skip the step.
    const char* (*caption)(const ProcessingSwitches&);
    void (*apply)(Chunk&, const ProcessingSwitches&);
};

const Step HtmlStep{[](const ProcessingSwitches& s) { return s.Html ? "处理HTML" : nullptr; },
                    [](Chunk& chunk, const ProcessingSwitches&) { chunk = HtmlToText(chunk); }};

const Step ChapStep{[](const ProcessingSwitches& s) { return s.Chap ? "智能分段" : nullptr; },
                    [](Chunk& chunk, const ProcessingSwitches&) {
                        chunk = SmartParagraphs(chunk, ListChap1, ListChap2);
                    }};

// In the order they run, after the encoding step.
const Step* const Steps[] = {&HtmlStep, &ChapStep};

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
    // RepairedLineBreaks gives nothing when every break is already CR LF, so an unchanged chunk is
    // not reassigned.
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

void Init_Html(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    RunStep(HtmlStep, store, switches, progress);
}

void Init_Chap(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    RunStep(ChapStep, store, switches, progress);
}

void Init_Page_Do(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    // The steps then edit only the processed bank, so the raw chunks stay as Init_Text left them.
    store.CopyRawToProcessed();
    RunEncodingStep(store, switches, progress);
    for (const Step* step : Steps)
        RunStep(*step, store, switches, progress);
}

ChunkByChunk::ChunkByChunk(const ChunkStore& store, const ProcessingSwitches& switches)
    : store_(store), switches_(switches), encoding_(switches, store.encoding.encoding) {}

Chunk ChunkByChunk::Repaired(int i) const {
    Chunk chunk = store_.Raw(i);
    RepairLineBreaks(chunk);
    return chunk;
}

std::string_view ChunkByChunk::Next(int i) {
    assert(i == done_ + 1 && i <= store_.ChunkCount && "chunks come in order");
    done_ = i;
    // Chunk i was already repaired as the lookahead of call i - 1, so only the first call repairs
    // its own chunk.
    const Chunk current = i == 1 ? Repaired(1) : std::move(next_);
    std::optional<std::string_view> next;
    if (i < store_.ChunkCount) {
        // The repaired next chunk lets the encoding stream decide whether the phrase run ends
        // here.
        next_ = Repaired(i + 1);
        next = next_.Text();
    }
    // Kept in a member so the returned view stays valid until the next call.
    piece_ = encoding_.Convert(current, next);
    for (const Step* step : Steps)
        if (step->caption(switches_))
            step->apply(piece_, switches_);
    return piece_.Text();
}

FileStatus OpenDocument(const std::string& file, const std::string& name, ChunkStore& store,
                        ProcessingSwitches& switches, Progress& progress, EncodingChoice encoding) {
    if (FileStatus read = OpenFile(file, store, progress, encoding); !read)
        return read;
    // Only a successful read turns the HTML step on, and a non-HTML name never turns it off.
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
