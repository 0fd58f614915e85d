// The processing pipeline that turns the raw chunks into the processed chunks. Each step
// that acts shows the progress window, one step per chunk, with its own caption.
#pragma once

#include "core/files/FileError.h"
#include "core/ports/Progress.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/text/EncodingStep.h"
#include "reader/engine/text/ProcessingSwitches.h"

#include <string>

namespace pageloom {

// Repairs the line breaks of raw chunks 1..ChunkCount ("处理文本"), each as RepairLineBreaks
// does.
void Init_Text(ChunkStore& store, Progress& progress);
void RepairLineBreaks(Chunk& chunk);

// HTML to text and smart paragraphs, each when its switch is on.
void Init_Html(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);
void Init_Chap(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);

// Copies the raw chunks into the processed bank and runs the steps in order: the encoding step
// (EncodingStep.h), then the two above.
void Init_Page_Do(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);

// The processed chunks of `store`, whose raw chunks are as read (line breaks not repaired),
// made one at a time as `book --save` writes them: the bytes Init_Text and Init_Page_Do would
// leave in the processed chunks, holding three chunks at most. `store` must outlive this.
class ChunkByChunk {
public:
    ChunkByChunk(const ChunkStore& store, const ProcessingSwitches& switches);

    // Processed chunk i, for i = 1..ChunkCount in order; valid until the next call.
    std::string_view Next(int i);

private:
    Chunk Repaired(int i) const;

    const ChunkStore& store_;
    ProcessingSwitches switches_;
    EncodingStream encoding_;
    int done_ = 0;
    Chunk next_;  // the repaired chunk after the last one given
    Chunk piece_; // the last one given
};

// The first half of LoadDocument: reads `file` into the raw chunks, and an HTML name switches
// the HTML step on. The line breaks are not repaired yet.
FileStatus OpenDocument(const std::string& file, const std::string& name, ChunkStore& store,
                        ProcessingSwitches& switches, Progress& progress,
                        EncodingChoice encoding = EncodingChoice::Auto);

// The document as shown, before pagination: reads `file` into the raw chunks (OpenFile, in
// `encoding`), repairs its line breaks and runs the pipeline. `name` is what the document is called
// (a path or an archive entry reference); an HTML name switches the HTML step on. On failure the
// store and the switches are unchanged.
FileStatus LoadDocument(const std::string& file, const std::string& name, ChunkStore& store,
                        ProcessingSwitches& switches, Progress& progress,
                        EncodingChoice encoding = EncodingChoice::Auto);

} // namespace pageloom
