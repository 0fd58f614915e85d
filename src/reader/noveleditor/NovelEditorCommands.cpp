#include "reader/noveleditor/NovelEditorCommands.h"

namespace pageloom {

NovelEditorCommands::NovelEditorCommands(BookWindow& window)
    : N19(new Command(window.Widget(), "小说编辑器", QKeySequence("Ctrl+E"),
                      [this] { N19Click(); })),
      xsbjq(new Txsbjq(window.Widget())) {}

void NovelEditorCommands::N19Click() {
    xsbjq->ShowEditor();
}

} // namespace pageloom
