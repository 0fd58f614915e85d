// The submenu "文件处理": seven check-marked switches over how the document is shown (BIG5 to
// GB, GB to BIG5, both by phrase, HTML, smart paragraphs, double spacing, the underline guide),
// and the submenu "文件编码". A switch that changes the text runs the pipeline again; double
// spacing only paginates again; the guide is only drawn. Conversion by phrase needs OpenCC's
// dictionaries: without them the switch stays off and says why.
#pragma once

#include "reader/processing/EncodingCommands.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <QMenu>

#include <array>

namespace pageloom {

class PageView;

class ProcessingCommands {
public:
    // `window` and `view` must outlive the commands; menu and commands belong to the book.
    ProcessingCommands(BookWindow& window, PageView& view);

    QMenu* ItemFileDo;         // "文件处理"
    Command* ItemBIG5;         // "BIG5码转换为GB码" (Ctrl+B)
    Command* ItemGB;           // "GB码转换为BIG5码   " (Ctrl+G)
    Command* ItemPhrases;      // "按词语转换"
    Command* ItemHtml;         // "处理HTML文件" (Ctrl+H)
    Command* ItemChap;         // "智能分段" (Ctrl+F)
    Command* ItemHangD;        // "行距加倍" (Ctrl+D)
    Command* ItemUnderLine;    // "显示下划线" (Ctrl+U)
    EncodingCommands encoding; // the submenu "文件编码"

    // Each time the main menu opens: the check marks.
    void UpdateMainMenu();
    // Flips the switch of `item` and brings the book in line.
    void ItemBIG5Click(Command* item);

private:
    Command* AddSwitch(int index, const QString& caption, const char* shortcut);
    std::array<Command*, 7> Items() const;
    std::array<bool*, 7> Switches() const;

    BookWindow& window_;
    PageView& view_;
};

} // namespace pageloom
