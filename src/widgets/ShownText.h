// Texts read from settings or files as a window shows them: whatever their size, what is drawn
// stays short enough to lay out at once.
#pragma once

#include <QString>

#include <string>

namespace pageloom {

// The first `max` characters (max >= 2) of UTF-8 text, and "…" when it has more; a pair of
// surrogates is never cut. Only the first 4 * `max` bytes are decoded, whatever the text's size.
QString ShownHead(const std::string& utf8, qsizetype max);

} // namespace pageloom
