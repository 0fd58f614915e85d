/*
 * Runs the recent-file commands against the session's RecentFiles list. The submenu is rebuilt
 * each time the main menu opens, keeping only the library item. Entry clicks, the previous and
 * next novel, and digit keys all open through the session and pass its errors to the window. Digit
 * keys go through a wait on TimeKeyDelay, with KeyDigits holding the number typed so far.
 */
#include "reader/recent/RecentCommands.h"

#include "reader/files/FileDialogs.h"
#include "reader/recent/TFormClearNew.h"
#include "widgets/MenuText.h"
#include "widgets/MessageBoxes.h"

namespace pageloom {

RecentCommands::RecentCommands(BookWindow& window, Clock& clock)
    : ItemNew(new QMenu("最新文件", window.Widget())),
      ItemLib(new Command(window.Widget(), "生成书库文件...", QKeySequence("Ctrl+K"),
                          [this] { ItemLibClick(); })),
      ItemClearNewItem(new Command(window.Widget(), "清除最新文件...", QKeySequence("Ctrl+C"),
                                   [this] { ItemClearNewItemClick(); })),
      ItemFilePrev(new Command(window.Widget(), "上一篇小说    <", {},
                               [this] { window_.ShowErrors(window_.Session().OpenPrevNovel()); })),
      ItemFileNext(new Command(window.Widget(), "下一篇小说    >", {},
                               [this] { window_.ShowErrors(window_.Session().OpenNextNovel()); })),
      window_(window), TimeKeyDelay(clock.CreateTimer([this] { TimeKeyDelayTimer(); })) {
    ItemNew->addAction(ItemLib);
}

// The recent files as "N) path" above "生成书库文件..."; the entry on show in bold.
void RecentCommands::FillRecentMenu() {
    // Everything but ItemLib is deleted, old entries and the separator alike, which also takes
    // them out of the menu.
    for (QAction* item : ItemNew->actions())
        if (item != ItemLib)
            delete item;
    const RecentFiles& recent = window_.Session().recent;
    QList<QAction*> entries;
    for (int p = 0; p < recent.Count(); ++p) {
        auto* item = new QAction(MenuText(recent.Caption(p)), ItemNew);
        // p is captured by value; the entries are rebuilt on each opening, so p is always an index
        // of the current list.
        QObject::connect(item, &QAction::triggered, ItemNew, [this, p] {
            window_.ShowErrors(window_.Session().OnItemNewFileClick(p));
        });
        if (p == recent.RecentPosition())
            MarkDefault(item);
        entries << item;
    }
    auto* separator = new QAction(ItemNew);
    separator->setSeparator(true);
    entries << separator;
    // Inserting before ItemLib keeps the library item last.
    ItemNew->insertActions(ItemLib, entries);
}

void RecentCommands::UpdateMainMenu() {
    FillRecentMenu();
    // An empty list disables the submenu, its entries and clearing; ItemLib's own enabled state is
    // left alone.
    const bool listed = window_.Session().recent.Count() > 0;
    for (QAction* item : ItemNew->actions())
        if (item != ItemLib)
            item->setEnabled(listed);
    ItemNew->menuAction()->setEnabled(listed);
    ItemClearNewItem->setEnabled(listed);
}

void RecentCommands::ItemLibClick() {
    window_.ShowMainForm();
    ReaderSession& session = window_.Session();
    if (session.recent.Count() == 0)
        return;
    if (!LibDialog)
        LibDialog = std::make_unique<TSaveTextDialog>(window_.Widget(), "生成书库文件",
                                                      "书库文件(*.blf)|*.blf", "blf");
    // The dialog starts in the folder of the document on show.
    const QString file = LibDialog->AskFileName(DialogFolder(session.book.CurFileName()));
    if (file.isEmpty())
        return;
    if (FileStatus written = session.WriteLibraryFile(file.toStdString()); !written)
        window_.ShowErrors({written.error()});
}

void RecentCommands::ItemClearNewItemClick() {
    window_.ShowMainForm();
    RecentFiles& recent = window_.Session().recent;
    if (recent.Count() == 0)
        return;
    // The dialog bounds its numbers by the list's current count.
    std::optional<ClearNewChoice> choice = TFormClearNew::Ask(window_.Widget(), recent.Count());
    if (!choice)
        return;
    if (choice->all)
        recent.ClearAll();
    else
        recent.ClearRange(choice->from, choice->to);
}

void RecentCommands::OpenRecentNumber(int number) {
    if (number >= 1 && number <= window_.Session().recent.Count())
        window_.ShowErrors(window_.Session().OnItemNewFileClick(number - 1));
}

// A first digit waits for a second one; two digits make one number at once.
void RecentCommands::OnKeyDigit(int digit) {
    // Example: 1 then 2 within KeyDelay opens entry 12 (index 11); 3 alone opens entry 3 when the
    // wait ends. A number past the list's count opens nothing.
    if (!TimeKeyDelay->IsActive()) {
        KeyDigits = digit;
        TimeKeyDelay->Start(KeyDelay);
        return;
    }
    KeyDigits = KeyDigits * 10 + digit;
    TimeKeyDelay->Stop();
    OpenRecentNumber(KeyDigits);
}

void RecentCommands::TimeKeyDelayTimer() {
    // Stopped so IsActive is false again and the next digit starts a new number.
    TimeKeyDelay->Stop();
    // A pending digit is dropped rather than acted on while a modal dialog is open.
    if (!ModalDialogOpen())
        OpenRecentNumber(KeyDigits);
}

} // namespace pageloom
