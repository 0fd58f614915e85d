// Bookmarks in the book: the submenus "书签处理" (add, rename, delete) and "指定书签" (jump),
// and the ribbon that hangs over a spread carrying a bookmark (the reader can drag it aside).
#pragma once

#include "core/ports/Prompts.h"
#include "reader/window/BookWindow.h"
#include "widgets/ClickArea.h"
#include "widgets/Command.h"

#include <QMenu>
#include <QPoint>

namespace pageloom {

// The bookmark questions as dialogs: "询问" boxes and the bookmark name dialog.
class BookmarkPrompts : public Prompts {
public:
    explicit BookmarkPrompts(QWidget* parent) : parent_(parent) {}
    bool AskOkCancel(const std::string& text) override;
    std::optional<std::string> InputText(const std::string& caption,
                                         const std::string& text) override;

private:
    QWidget* parent_;
};

class BookmarkCommands {
public:
    // `window` must outlive the commands; menus, commands and the ribbon belong to the book.
    explicit BookmarkCommands(BookWindow& window);

    QMenu* ItemLabel;         // "书签处理"
    Command* ItemAddLabel;    // "添加书签..." (Ctrl+L)
    Command* ItemEditLabel;   // "修改书签..."
    Command* ItemDeleteLabel; // "删除书签..." (Delete)
    QMenu* ItemLabelInput;    // "指定书签"

    void Place(const BookLayout& layout);
    void SetRibbonPicture(const QPixmap& picture);
    // After every page change: the ribbon shows when the spread carries a bookmark.
    void ShowRibbon();
    // Each time the main menu opens: the bookmarks to jump to and the enabled states.
    void UpdateMainMenu();

    void ItemAddLabelClick();
    void ItemEditLabelClick();
    void ItemDeleteLabelClick();
    void OnLabelInputClick(int index);

private:
    BookWindow& window_;
    BookmarkPrompts prompts_;
    ClickArea* PanelLabel; // the ribbon
    QPoint dragOffset_;
};

} // namespace pageloom
