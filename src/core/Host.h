// What the engine needs from the program around it: message boxes, the progress
// window, the clipboard and text measuring. The book window implements it with Qt;
// tests and the command-line converter implement it with plain code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pageloom {

class Host {
public:
    virtual ~Host() = default;

    // Message boxes. Texts are UTF-8. ShowInfo has the title "提示", ShowWarning "警告",
    // AskOkCancel "询问" and returns true on OK.
    virtual void ShowInfo(const std::string& text) = 0;
    virtual void ShowWarning(const std::string& text) = 0;
    virtual bool AskOkCancel(const std::string& text) = 0;
    // A small modal dialog with a caption and one edit box holding `text` (focused and all
    // selected); the edited text on OK, nothing on Cancel. UTF-8.
    virtual std::optional<std::string> InputText(const std::string& caption,
                                                 const std::string& text) = 0;

    // The progress window: InitShowMess shows it with a range and a caption (UTF-8),
    // ShowMessPos moves the bar and repaints, CloseShowMess closes it.
    virtual void InitShowMess(int min, int max, const std::string& caption) = 0;
    virtual void ShowMessPos(int position) = 0;
    virtual void CloseShowMess() = 0;

    // The clipboard's plain text as GBK bytes.
    virtual std::string ClipboardText() = 0;

    // Text measuring in the page font, in pixels. `code` is a single byte (0..255) or a
    // double-byte GBK character as lead * 256 + trail. TextHeight measures a block of
    // GBK text whose lines are separated by CR LF, as an auto-sized label would.
    virtual int CharWidth(uint16_t code) = 0;
    virtual int TextHeight(const std::string& gbkText) = 0;
};

// The progress window for the length of one step: opened with its range 0..max and
// caption, closed however the step ends.
class ProgressScope {
public:
    ProgressScope(Host& host, int max, const std::string& caption) : host_(host) {
        host_.InitShowMess(0, max, caption);
    }
    ~ProgressScope() { host_.CloseShowMess(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    void Step(int position) { host_.ShowMessPos(position); }

private:
    Host& host_;
};

// The number of lines of a text whose lines are separated by CR LF (at least 1).
inline int CrLfLineCount(const std::string& text) {
    int lines = 1;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        lines += text[i] == '\r' && text[i + 1] == '\n';
    return lines;
}

} // namespace pageloom
