// The system clipboard's text, which the reader can show as a document.
#pragma once

#include <string>

namespace pageloom {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard's plain text as GBK bytes with CR LF line ends (characters GBK cannot hold
    // become "?"); empty when it holds no text.
    virtual std::string ClipboardText() = 0;
};

} // namespace pageloom
