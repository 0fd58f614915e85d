// Writing a file so that it is either whole or not there: the text goes to a file beside the
// target, which is renamed over the target only when everything is written. A full disk or a
// crash leaves the previous file as it was.
#pragma once

#include "core/ports/Progress.h"

#include <functional>
#include <string>
#include <string_view>

namespace pageloom {

// Writes `count` pieces to `path` under a progress window with `caption`, one step per piece;
// `pieceText(i)` gives piece i (1..count), valid until the next call. An existing target keeps
// its permissions. True when the target holds the new text.
bool WriteFileAtomically(const std::string& path, int count,
                         const std::function<std::string_view(int piece)>& pieceText,
                         Progress& progress, const std::string& caption);

} // namespace pageloom
