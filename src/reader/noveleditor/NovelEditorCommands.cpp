/*
 * Builds the Ctrl+E command; its first click makes the editor, and later clicks show that same
 * window.
 */
#include "reader/noveleditor/NovelEditorCommands.h"

namespace pageloom {

NovelEditorCommands::NovelEditorCommands(BookWindow& window)
    : N19(new Command(window.Widget(), "小说编辑器", QKeySequence("Ctrl+E"),
                      [this] { N19Click(); })),
      window_(window) {}

void NovelEditorCommands::N19Click() {
    if (!xsbjq)
        xsbjq = new Txsbjq(window_.Widget());
    xsbjq->ShowEditor();
}

} // namespace pageloom
