// Opening and saving documents: "打开文件..." (several files at once), "保存文件..." (the
// processed text) and files dropped on the book.
#pragma once

#include "reader/app/BookWindow.h"
#include "widgets/Command.h"

#include <string>
#include <vector>

namespace pageloom {

class FileCommands {
public:
    // `window` must outlive the commands; they belong to the book.
    explicit FileCommands(BookWindow& window);

    Command* ItemOpen; // "打开文件..." (Ctrl+O)
    Command* ItemSave; // "保存文件..."

    void ItemOpenClick();
    void ItemSaveClick();
    // Files dropped on the book, in the order the desktop hands them over.
    void FormDragDrop(const std::vector<std::string>& names);

private:
    BookWindow& window_;
};

} // namespace pageloom
