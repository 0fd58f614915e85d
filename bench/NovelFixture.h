// A generated GBK novel of exactly 28,405,000 bytes, the largest file the reader opens:
// frequent characters, sentences ending in 。！？, hard line breaks every 30 to 80
// bytes, indented paragraphs and chapter headings. Written once to a private folder.
#pragma once

#include "core/Host.h"

#include <string>

namespace pageloom::bench {

// Builds the novel text; lineEnd is "\r\n" or "\n".
std::string MakeNovel(const std::string& lineEnd);

// Path of the novel written to a temporary folder (created on first use, removed at exit).
const std::string& NovelFile(bool lfOnly);

// Measures like a fixed-pitch font: 16 px a double-byte character, 8 px a byte, 16 px lines.
class FixedWidthHost : public Host {
public:
    void ShowInfo(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return true; }
    std::optional<std::string> InputText(const std::string&, const std::string& text) override {
        return text;
    }
    void InitShowMess(int, int, const std::string&) override {}
    void ShowMessPos(int) override {}
    void CloseShowMess() override {}
    std::string ClipboardText() override { return {}; }
    int CharWidth(uint16_t code) override { return code > 0xFF ? 16 : 8; }
    int TextHeight(const std::string& text) override;
};

} // namespace pageloom::bench
