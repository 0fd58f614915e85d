// Fakes of the ports for engine tests, in one object: questions answered from a script,
// progress windows recorded, fixed widths (8 px a byte, 16 px a double-byte character, 16 px a
// line), a clipboard text the test sets, and the message boxes a window would show for the
// errors a command returns.
#pragma once

#include "core/files/FileError.h"
#include "core/ports/Clipboard.h"
#include "core/ports/Progress.h"
#include "core/ports/Prompts.h"
#include "core/ports/TextMeasure.h"

#include <deque>
#include <string>
#include <vector>

namespace pageloom {

class ScriptedHost : public Prompts, public Progress, public TextMeasure, public Clipboard {
public:
    std::vector<std::string> infos;
    std::vector<std::string> warnings;
    std::vector<std::string> questions;
    std::deque<bool> answers;               // popped by AskOkCancel; OK when empty
    std::vector<std::string> inputCaptions; // InputText's captions and the texts it offered
    std::vector<std::string> inputOffers;
    std::deque<std::optional<std::string>> inputs; // popped by InputText; OK when empty
    std::vector<std::string> captions;             // one per progress window opened
    int progressOpen = 0;                          // windows opened and not yet closed
    int lastPosition = -1;
    std::string clipboard;
    int singleWidth = 8;
    int doubleWidth = 16;
    int lineHeight = 16;

    // The message boxes of returned errors: information for a file too large, else warnings.
    void Show(const FileErrors& errors) {
        for (const FileError& error : errors)
            (error.kind == FileError::Kind::TooLarge ? infos : warnings).push_back(error.Text());
    }
    // The same for one step; its result as a truth value.
    bool Show(const FileStatus& status) {
        if (!status)
            Show(FileErrors{status.error()});
        return status.ok();
    }

    bool AskOkCancel(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty())
            return true;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> InputText(const std::string& caption,
                                         const std::string& text) override {
        inputCaptions.push_back(caption);
        inputOffers.push_back(text);
        if (inputs.empty())
            return text;
        std::optional<std::string> input = inputs.front();
        inputs.pop_front();
        return input;
    }
    void InitShowMess(int, int, const std::string& caption) override {
        captions.push_back(caption);
        ++progressOpen;
    }
    void ShowMessPos(int position) override { lastPosition = position; }
    void CloseShowMess() override { --progressOpen; }
    std::string ClipboardText() override { return clipboard; }
    int CharWidth(uint32_t code) override { return code > 0xFF ? doubleWidth : singleWidth; }
    int TextHeight(const std::string& gbkText) override {
        return CrLfLineCount(gbkText) * lineHeight;
    }
};

} // namespace pageloom
