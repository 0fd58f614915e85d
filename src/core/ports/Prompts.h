// Questions a step needs answered by the person at the keyboard. The programs answer them with
// modal dialogs; tests answer from a script. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>

namespace pageloom {

class Prompts {
public:
    virtual ~Prompts() = default;

    // The question box "询问" with OK and Cancel; true on OK.
    virtual bool AskOkCancel(const std::string& text) = 0;
    // A small modal dialog with a caption and one edit box holding `text` (focused and all
    // selected); the edited text on OK, nothing on Cancel.
    virtual std::optional<std::string> InputText(const std::string& caption,
                                                 const std::string& text) = 0;
};

} // namespace pageloom
