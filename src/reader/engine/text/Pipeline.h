// The processing pipeline that turns the raw chunks into the processed chunks. Each step
// that acts shows the progress window, one step per chunk, with its own caption.
#pragma once

#include "core/files/FileError.h"
#include "core/ports/Progress.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/text/ProcessingSwitches.h"

#include <string>

namespace pageloom {

// Repairs the line breaks of raw chunks 1..ChunkCount ("处理文本"), each as RepairLineBreaks
// does.
void Init_Text(ChunkStore& store, Progress& progress);
void RepairLineBreaks(Chunk& chunk);

// Encoding step: at most one of the three acts, by the two encoding switches.
void Init_BIG5(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);
void Init_GB(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);
void Init_AutoGB(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);
// HTML to text and smart paragraphs, each when its switch is on.
void Init_Html(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);
void Init_Chap(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);

// Copies the raw chunks into the processed bank and runs the steps above in order.
void Init_Page_Do(ChunkStore& store, const ProcessingSwitches& switches, Progress& progress);

// What Init_Page_Do does to one chunk. Every step acts on each chunk alone, so processing the
// chunks one by one gives the same bytes as running the steps one by one.
void ProcessChunk(Chunk& chunk, const ProcessingSwitches& switches);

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
