// The system clipboard's text for the clipboard document.
#pragma once

#include "core/ports/Clipboard.h"

namespace pageloom {

class SystemClipboard : public Clipboard {
public:
    // GBK bytes; every line end (LF as Qt hands them over, or a lone CR) becomes CR LF, the
    // only line break of a page.
    std::string ClipboardText() override;
};

} // namespace pageloom
