// "小说编辑器" (Ctrl+E) in the book's menu: shows the novel editor, a window of its own that is
// made when first shown (its text box lays out in a face the book does not use) and kept, with
// its text, font and current file, for the book's life.
#pragma once

#include "reader/noveleditor/Txsbjq.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

namespace pageloom {

class NovelEditorCommands {
public:
    // `window` must outlive the commands; the command and the editor belong to the book.
    explicit NovelEditorCommands(BookWindow& window);

    Command* N19;            // "小说编辑器" (Ctrl+E)
    Txsbjq* xsbjq = nullptr; // the editor, from the first N19Click on

    // Shows the editor in front, beside the book, which goes on as it was.
    void N19Click();

private:
    BookWindow& window_;
};

} // namespace pageloom
