#include "reader/convert/ConvertFile.h"

#include "reader/engine/document/DocumentLoader.h"
#include "reader/engine/text/Pipeline.h"

namespace pageloom {

namespace {

// The encoding the output is written in: the input's own for Auto; UTF-16 with a mark, so that
// readers can tell its byte order; every other encoding without one (UTF-8 as most programs
// write it).
SourceEncoding OutputEncoding(EncodingChoice choice, SourceEncoding input) {
    if (choice == EncodingChoice::Auto)
        return input;
    const TextEncoding chosen = ChosenEncoding(choice, {}).encoding;
    return {chosen, chosen == TextEncoding::Utf16Le || chosen == TextEncoding::Utf16Be};
}

} // namespace

FileStatus ConvertFile(const ConvertSettings& settings, const std::string& input,
                       const std::string& output) {
    // The chunks are processed one by one as they are written, which gives the bytes that
    // processing them all first would, in a fraction of the memory.
    ProcessingSwitches switches = settings.switches;
    NoProgress progress;
    ChunkStore store;
    FileStatus status =
        OpenDocument(input, input, store, switches, progress, settings.inputEncoding);
    if (!status)
        return status;
    ChunkByChunk processed(store, switches);
    return SaveChunks(
        store.ChunkCount, [&](int i) { return processed.Next(i); }, output, progress,
        OutputEncoding(settings.outputEncoding, store.encoding));
}

} // namespace pageloom
