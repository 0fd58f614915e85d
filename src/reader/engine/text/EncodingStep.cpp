/*
 * Picks each chunk's GB/BIG5 conversion and performs it. TargetOf folds the switches into one
 * target, and ConversionOf adds the document's encoding and, in the automatic modes, the chunk's
 * own bytes. Without phrases each chunk goes through the character tables alone. With phrases,
 * RunEncodingStep converts each run of equal conversions in one ConvertChunks call. EncodingStream
 * reaches the same bytes incrementally by keeping one PhraseStream open for the whole run.
 */
#include "reader/engine/text/EncodingStep.h"

#include "core/text/GbBig5.h"

#include <cassert>
#include <thread>
#include <vector>

namespace pageloom {
namespace {

// What the switches ask of the text: to stay as it is, or to be in GB or in BIG5; Auto
// toward one of them, each chunk by its own encoding.
enum class Target { AsItIs, Gb, Big5, AutoToGb, AutoToBig5 };

// The BIG5 switch means BIG5 to GB, so on its own it yields the Gb target, and the GB switch on
// its own yields Big5. With both on, AutoToGB picks the automatic direction.
Target TargetOf(const ProcessingSwitches& s) {
    if (s.BIG5 && s.GB)
        return s.AutoToGB ? Target::AutoToGb : Target::AutoToBig5;
    if (s.BIG5)
        return Target::Gb;
    return s.GB ? Target::Big5 : Target::AsItIs;
}

// A BIG5 document is shown in GB unless BIG5 is asked for.
bool Big5DocumentToGb(Target target) {
    return target != Target::Big5 && target != Target::AutoToBig5;
}

PhraseDirection DirectionOf(ChunkConversion conversion) {
    assert(conversion != ChunkConversion::None);
    return conversion == ChunkConversion::GbToBig5 ? PhraseDirection::GbToBig5
                                                   : PhraseDirection::Big5ToGb;
}

// None fails both tests and leaves the text untouched, so RunEncodingStep can call this for every
// chunk that has no phrase converter.
void ByTables(std::string& text, ChunkConversion conversion) {
    if (conversion == ChunkConversion::Big5ToGb)
        BIG5ToGBInPlace(text);
    else if (conversion == ChunkConversion::GbToBig5)
        GBToBIG5InPlace(text);
}

} // namespace

ChunkConversion ConversionOf(std::string_view text, const ProcessingSwitches& switches,
                             TextEncoding source) {
    const Target target = TargetOf(switches);
    // A BIG5 document ignores the chunk's bytes. With every switch off it becomes GB; with the
    // Big5 or AutoToBig5 target it stays as it is.
    if (source == TextEncoding::Big5)
        return Big5DocumentToGb(target) ? ChunkConversion::Big5ToGb : ChunkConversion::None;
    switch (target) {
    case Target::Gb:
        return ChunkConversion::Big5ToGb;
    case Target::Big5:
        return ChunkConversion::GbToBig5;
    case Target::AutoToGb:
        return IsBIG5Text(text) ? ChunkConversion::Big5ToGb : ChunkConversion::None;
    case Target::AutoToBig5:
        return IsBIG5Text(text) ? ChunkConversion::None : ChunkConversion::GbToBig5;
    case Target::AsItIs:
        break;
    }
    return ChunkConversion::None;
}

const char* EncodingStepCaption(const ProcessingSwitches& switches, TextEncoding source) {
    const Target target = TargetOf(switches);
    const bool big5Document = source == TextEncoding::Big5;
    if (big5Document && !Big5DocumentToGb(target))
        return nullptr;
    const bool phrases = switches.Phrases;
    if (big5Document || target == Target::Gb)
        return phrases ? "按词语转换为GB码" : "转换为GB码";
    switch (target) {
    case Target::Big5:
        return phrases ? "按词语转换为BIG5码" : "转换为BIG5码";
    case Target::AutoToGb:
        return phrases ? "按词语自动转换为GB码" : "自动转换为GB码";
    case Target::AutoToBig5:
        return phrases ? "按词语自动转换为BIG5码" : "自动转换为BIG5码";
    default:
        return nullptr;
    }
}

const PhraseConverter* PhraseConverterOf(ChunkConversion conversion,
                                         const ProcessingSwitches& switches) {
    // The error text is dropped here. A null result makes the caller fall back to the tables, and
    // PhrasesUnavailable is what reports the message.
    if (!switches.Phrases || conversion == ChunkConversion::None)
        return nullptr;
    std::string error;
    return PhraseConverterFor(DirectionOf(conversion), error);
}

std::optional<std::string> PhrasesUnavailable() {
    std::string error;
    for (PhraseDirection direction : {PhraseDirection::GbToBig5, PhraseDirection::Big5ToGb})
        if (!PhraseConverterFor(direction, error))
            return error;
    return std::nullopt;
}

void RunEncodingStep(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress) {
    const TextEncoding source = store.encoding.encoding;
    const char* caption = EncodingStepCaption(switches, source);
    if (!caption)
        return;
    ProgressScope scope(progress, store.ChunkCount, caption);
    const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    int i = 1;
    while (i <= store.ChunkCount) {
        const ChunkConversion conversion = ConversionOf(store.Processed(i), switches, source);
        const PhraseConverter* phrases = PhraseConverterOf(conversion, switches);
        if (!phrases) {
            ByTables(store.Processed(i).Edit(), conversion);
            scope.Step(i++);
            continue;
        }
        // The run of chunks that get the same conversion is converted as one text.
        std::vector<Chunk*> run{&store.Processed(i)};
        // The run grows while the following chunk asks for the same conversion, up to ChunkCount.
        // For example, starting at 3 with chunks 4 and 5 matching and 6 not, the run holds 3..5
        // and i jumps to 6.
        while (i + static_cast<int>(run.size()) <= store.ChunkCount) {
            Chunk& next = store.Processed(i + static_cast<int>(run.size()));
            if (ConversionOf(next, switches, source) != conversion)
                break;
            run.push_back(&next);
        }
        const int first = i;
        // ConvertChunks reports how many chunks of the run are done, and adding first - 1 turns
        // that into the chunk number. Finishing 2 of a run that starts at 3 steps progress to 4.
        ConvertChunks(*phrases, run, jobs, [&](int finished) { scope.Step(first - 1 + finished); });
        i += static_cast<int>(run.size());
    }
}

EncodingStream::EncodingStream(const ProcessingSwitches& switches, TextEncoding source)
    : switches_(switches), source_(source) {}

std::string EncodingStream::Convert(std::string_view chunk, std::optional<std::string_view> next) {
    const ChunkConversion conversion = ConversionOf(chunk, switches_, source_);
    const PhraseConverter* phrases = PhraseConverterOf(conversion, switches_);
    if (!phrases) {
        std::string text(chunk);
        ByTables(text, conversion);
        return text;
    }
    // The run's stream is created on its first chunk and kept across calls, so the text after the
    // last safe cut carries into the next chunk.
    if (!run_)
        run_.emplace(*phrases);
    std::string text = run_->Feed(chunk);
    // The run ends when there is no next chunk or the next one differs. Finish flushes the
    // held-back rest into this chunk, and the reset makes a later run start fresh.
    if (!next || ConversionOf(*next, switches_, source_) != conversion) {
        text += run_->Finish();
        run_.reset();
    }
    return text;
}

} // namespace pageloom
