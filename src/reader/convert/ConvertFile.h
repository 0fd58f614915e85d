// Converting one file as `book --save` does: read as the reader opens a document, processed
// chunk by chunk and written atomically.
#pragma once

#include "core/files/FileError.h"
#include "core/text/TextEncoding.h"
#include "reader/engine/text/ProcessingSwitches.h"

#include <string>

namespace pageloom {

// Everything that decides how one file is converted, the same for every file of a command.
struct ConvertSettings {
    ProcessingSwitches switches;
    EncodingChoice inputEncoding = EncodingChoice::Auto;
    // Auto writes the input's own encoding, with a byte-order mark when the input has one.
    EncodingChoice outputEncoding = EncodingChoice::Auto;
};

// Reads `input` (OpenDocument), processes its chunks one by one with the settings' switches
// (an HTML name switches the HTML step on for this file only) and writes them to `output`
// through SaveChunks, so `output` is either replaced whole or left as it was. Holds one
// document (at most the document size limit) and one processed chunk at a time; safe to call
// from several threads at once on different outputs.
FileStatus ConvertFile(const ConvertSettings& settings, const std::string& input,
                       const std::string& output);

} // namespace pageloom
