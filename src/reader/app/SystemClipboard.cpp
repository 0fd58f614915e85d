/*
 * Reads the system clipboard's Qt text, converts it to engine text and makes its line breaks CR LF
 * for the clipboard document.
 */
#include "reader/app/SystemClipboard.h"

#include "reader/engine/text/TextCleanup.h"
#include "widgets/GbkText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pageloom {

std::string SystemClipboard::ClipboardText() {
    return NormalizeLineBreaks(ToEngineText(QGuiApplication::clipboard()->text()));
}

} // namespace pageloom
