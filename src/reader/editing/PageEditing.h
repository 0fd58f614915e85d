// Editing the spread on show: "编辑" turns the two pages into two editors; "保存修改" writes
// the edited text back into the document in place of the spread, "放弃修改" leaves it as it
// was. While a spread is edited, pages do not turn and the book's menu is "保存修改" and
// "放弃修改" only, also from a right click on an editor.
#pragma once

#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <QMenu>
#include <QObject>
#include <QTextEdit>

#include <string>

namespace pageloom {

class PageView;

class PageEditing : public QObject {
public:
    // `window` and `view` must outlive this; editors, menu and commands belong to the book.
    PageEditing(BookWindow& window, const PageView& view);

    Command* ItemEdit;     // "编辑" in the main menu: E; its caption shows Ctrl+E
    QMenu* MenuEdit;       // the book's menu while editing
    Command* ItemSaveEdit; // "保存修改" (Ctrl+E)
    Command* ItemExitEdit; // "放弃修改" (Ctrl+X)
    // Made by the first "编辑": an editor lays its text out in a face of its own, which a book
    // that is only read never needs.
    QTextEdit* EditLeft = nullptr;
    QTextEdit* EditRight = nullptr;

    void ItemEditClick();
    void ItemSaveEditClick();
    void ItemExitEditClick();

protected:
    // The editors' keys: Ctrl+E saves, Ctrl+X abandons; every other key edits.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text of an editor as GBK with CR LF line ends; the bytes it was given when it is
    // unchanged, so a spread saved without a change keeps every byte.
    std::string EditedText(const QTextEdit* editor, const std::string& given) const;
    void CreateEditors();
    void HideEditors();

    BookWindow& window_;
    const PageView& view_;
    std::string givenLeft_;
    std::string givenRight_;
};

} // namespace pageloom
