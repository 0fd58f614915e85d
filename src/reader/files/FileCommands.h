// Opening and saving documents: "打开文件..." (several files at once), "保存文件..." (the
// processed text), files dropped on the book, the clipboard as a document and reading the
// document on show again.
#pragma once

#include "reader/files/TextDialogs.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <memory>
#include <string>
#include <vector>

namespace pageloom {

class FileCommands {
public:
    // `window` must outlive the commands; they belong to the book.
    explicit FileCommands(BookWindow& window);

    Command* ItemOpen;     // "打开文件..." (Ctrl+O)
    Command* ItemSave;     // "保存文件..."
    Command* ItemReadClip; // "查看剪贴板" (Ctrl+V)
    Command* ItemRefresh;  // "刷新" (F5)
    // Made when first used, then kept with their check boxes for the book's life.
    std::unique_ptr<TOpenTextDialog> OpenDialog; // "打开小说文件", several files
    std::unique_ptr<TSaveTextDialog> SaveDialog; // "保存小说文件"

    void ItemOpenClick();
    void ItemSaveClick();
    void ItemReadClipClick();
    void ItemRefreshClick();
    // Files dropped on the book, in the order the desktop hands them over.
    void FormDragDrop(const std::vector<std::string>& names);

private:
    BookWindow& window_;
};

} // namespace pageloom
