// A generated GBK novel of exactly 28,405,000 bytes, the largest file the reader opens:
// frequent characters, sentences ending in 。！？, hard line breaks every 30 to 80
// bytes, indented paragraphs and chapter headings. Written once to a private folder.
#pragma once

#include "core/ports/Clipboard.h"
#include "core/ports/Progress.h"
#include "core/ports/TextMeasure.h"
#include "reader/engine/pages/BookCore.h"

#include <string>

namespace pageloom::bench {

// Builds the novel text; lineEnd is "\r\n" or "\n".
std::string MakeNovel(const std::string& lineEnd);

// Path of the novel written to a temporary folder (created on first use, removed at exit).
const std::string& NovelFile(bool lfOnly);
// The same novel (CR LF line ends) as UTF-8 without a mark, about 42 MB, written beside it.
const std::string& Utf8NovelFile();

// Measures like a fixed-pitch font: 16 px a double-byte character, 8 px a byte, 16 px lines.
// No progress window, an empty clipboard.
class FixedWidthHost : public TextMeasure, public NoProgress, public Clipboard {
public:
    int CharWidth(uint32_t code) override { return code > 0xFF ? 16 : 8; }
    int TextHeight(const std::string& text) override { return CrLfLineCount(text) * 16; }
    std::string ClipboardText() override { return {}; }
};

// A book with a 230 x 330 px page area (20 lines of 14 characters) over `host`.
BookCore* NewBook(FixedWidthHost& host, ProcessingSwitches& switches);

} // namespace pageloom::bench
