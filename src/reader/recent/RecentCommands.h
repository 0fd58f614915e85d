// The recent-file list in the book: the submenu "最新文件" with its entries and "生成书库文件...",
// "清除最新文件...", the previous and next novel of the list, and the digit keys that open an
// entry by its number (a first digit waits 600 ms for a second one).
#pragma once

#include "core/ports/Clock.h"
#include "reader/files/TextDialogs.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <QMenu>

#include <memory>

namespace pageloom {

class RecentCommands {
public:
    // `window` and `clock` must outlive the commands; menus and commands belong to the book.
    RecentCommands(BookWindow& window, Clock& clock);

    QMenu* ItemNew;            // "最新文件"
    Command* ItemLib;          // "生成书库文件..." (Ctrl+K), the submenu's last item
    Command* ItemClearNewItem; // "清除最新文件..." (Ctrl+C)
    Command* ItemFilePrev;     // "上一篇小说" (<)
    Command* ItemFileNext;     // "下一篇小说" (>)
    // "生成书库文件": made when first used, then kept with its check box for the book's life.
    std::unique_ptr<TSaveTextDialog> LibDialog;

    // Each time the main menu opens: the entries "N) path", the one on show in bold, and the
    // enabled states.
    void UpdateMainMenu();

    void ItemLibClick();
    void ItemClearNewItemClick();
    // Opens entry `number` (1-based) when the list has it.
    void OpenRecentNumber(int number);
    // A digit key.
    void OnKeyDigit(int digit);
    void TimeKeyDelayTimer();

    static constexpr std::chrono::milliseconds KeyDelay{600};

private:
    void FillRecentMenu();

    BookWindow& window_;
    std::unique_ptr<Timer> TimeKeyDelay;
    int KeyDigits = 0;
};

} // namespace pageloom
