// "设置..." and the "主题" menu: the settings dialog, the themes that go through it, the apply
// step after OK, and "默认(&D)..." asking for the defaults at the next start.
#pragma once

#include "core/settings/Registry.h"
#include "reader/window/BookWindow.h"
#include "reader/window/ReaderOptions.h"
#include "widgets/Command.h"

#include <QMenu>

#include <functional>
#include <string>
#include <vector>

namespace pageloom {

class SetupCommands {
public:
    // `window` and `reg` must outlive the commands; menus and commands belong to the book.
    // `musicFiles` tells the background music's files for the dialog's music line.
    SetupCommands(BookWindow& window, Registry& reg,
                  std::function<std::vector<std::string>()> musicFiles);

    Command* ItemSetup; // "设置..." (Ctrl+S)
    QMenu* N21;         // "主题"

    void ItemSetupClick();
    // A theme of the table (code 1..6) confirmed through the dialog's OK.
    void ThemeClick(int code);

private:
    // Shows the dialog (with a theme's changes confirmed at once when `theme` > 0) and
    // brings the book in line after OK.
    void RunSetup(int theme);

    BookWindow& window_;
    Registry& reg_;
    std::function<std::vector<std::string>()> musicFiles_;
    // What the book must redo; kept when the dialog is closed by its title bar.
    ApplyFlags flags_;
};

} // namespace pageloom
