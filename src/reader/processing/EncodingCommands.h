// The submenu "文件编码" of "文件处理": reads the named document on show again as the encoding
// chosen (自动 tells it from the bytes), which its recent-file entry keeps.
#pragma once

#include "core/text/TextEncoding.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <QMenu>

#include <array>

namespace pageloom {

class EncodingCommands {
public:
    // `window` must outlive the commands; `parent` owns the menu.
    EncodingCommands(BookWindow& window, QWidget* parent);

    QMenu* ItemEncoding; // "文件编码"
    // "自动", "GBK/GB18030", "BIG5", "UTF-8", "UTF-16 LE", "UTF-16 BE", one checked at a time.
    // BIG5 text is shown in GB, converted by the character tables or by phrase as the switch
    // "按词语转换" says.
    std::array<Command*, 6> Items;

    // Each time the main menu opens: the document's choice checked; nothing to choose for the
    // readme and the clipboard.
    void UpdateMainMenu();
    void ItemEncodingClick(EncodingChoice choice);

private:
    BookWindow& window_;
};

} // namespace pageloom
