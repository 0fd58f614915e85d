// The pipeline's encoding step: which conversion between GB and BIG5 each chunk of a document
// gets, by the character tables or, with the switch "按词语转换", by phrase.
//
// The two encoding switches ask for the text in GB ("BIG5码转换为GB码"), in BIG5
// ("GB码转换为BIG5码"), or, both on, for each chunk's own encoding told from its bytes and
// turned toward GB or BIG5 by "自动转换为GB/BIG5码". A document read as BIG5 (chosen in
// "文件编码" or told from its bytes) is shown in GB unless the switches ask for BIG5, so it
// reads right with every switch off and is never converted twice.
//
// The character tables convert each chunk alone and keep its length. A phrase may run over a
// seam between chunks, so consecutive chunks converted by phrase are converted as one text:
// each chunk ends where the phrase converter may cut (see PhraseConverter::SafeCut) and the rest
// moves on to the front of the next chunk; the last chunk of such a run keeps all of its rest.
#pragma once

#include "core/ports/Progress.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/phrases/PhraseConversion.h"
#include "reader/engine/text/ProcessingSwitches.h"

#include <optional>
#include <string>
#include <string_view>

namespace pageloom {

enum class ChunkConversion { None, Big5ToGb, GbToBig5 };

// What the encoding step does to a chunk whose text (line breaks repaired) is `text`, in a
// document read in `source`.
ChunkConversion ConversionOf(std::string_view text, const ProcessingSwitches& switches,
                             TextEncoding source);

// The progress caption of the step; nullptr when it converts nothing whatever the text.
const char* EncodingStepCaption(const ProcessingSwitches& switches, TextEncoding source);

// The phrase converter the step uses for `conversion`: nullptr when the switch is off, for
// None, and when OpenCC's dictionaries cannot be read (the step then uses the tables).
const PhraseConverter* PhraseConverterOf(ChunkConversion conversion,
                                         const ProcessingSwitches& switches);

// The message why conversion by phrase is not possible here, or nothing when it is.
std::optional<std::string> PhrasesUnavailable();

// Runs the step over processed chunks 1..ChunkCount of `store`, which hold the repaired raw
// text, under a progress window; phrases are converted on every core.
void RunEncodingStep(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);

// The step for chunks that come one at a time, as `book --save` writes them: Convert(i) gives
// what RunEncodingStep leaves in processed chunk i.
class EncodingStream {
public:
    EncodingStream(const ProcessingSwitches& switches, TextEncoding source);

    // `chunk` is the repaired text of the next chunk; `next` the repaired text of the chunk
    // after it, nothing for the last chunk. The chunks must come in order.
    std::string Convert(std::string_view chunk, std::optional<std::string_view> next);

private:
    ProcessingSwitches switches_;
    TextEncoding source_;
    std::optional<PhraseStream> run_; // the phrases of the run of chunks under way
};

} // namespace pageloom
