/*
 * Builds the seven switch commands and hangs the encoding submenu under them. Items() and
 * Switches() list commands and settings flags in the same order, so index i ties a command to its
 * flag. UpdateMainMenu copies flags to check marks. ItemBIG5Click flips the flag of the clicked
 * command, then redoes only as much of the book as that switch needs.
 */
#include "reader/processing/ProcessingCommands.h"

#include "reader/engine/text/EncodingStep.h"
#include "reader/pageview/PageView.h"
#include "widgets/MessageBoxes.h"

namespace pageloom {

ProcessingCommands::ProcessingCommands(BookWindow& window, PageView& view)
    : ItemFileDo(new QMenu("文件处理", window.Widget())), encoding(window, ItemFileDo),
      window_(window), view_(view) {
    ItemBIG5 = AddSwitch(0, "BIG5码转换为GB码", "Ctrl+B");
    ItemGB = AddSwitch(1, "GB码转换为BIG5码   ", "Ctrl+G");
    ItemPhrases = AddSwitch(2, "按词语转换", "");
    ItemHtml = AddSwitch(3, "处理HTML文件", "Ctrl+H");
    ItemChap = AddSwitch(4, "智能分段", "Ctrl+F");
    ItemHangD = AddSwitch(5, "行距加倍", "Ctrl+D");
    ItemUnderLine = AddSwitch(6, "显示下划线", "Ctrl+U");
    ItemFileDo->addSeparator();
    ItemFileDo->addMenu(encoding.ItemEncoding);
}

Command* ProcessingCommands::AddSwitch(int index, const QString& caption, const char* shortcut) {
    auto* item = new Command(window_.Widget(), caption, QKeySequence(shortcut),
                             [this, index] { ItemBIG5Click(Items()[index]); });
    item->setCheckable(true);
    ItemFileDo->addAction(item);
    return item;
}

std::array<Command*, 7> ProcessingCommands::Items() const {
    return {ItemBIG5, ItemGB, ItemPhrases, ItemHtml, ItemChap, ItemHangD, ItemUnderLine};
}

std::array<bool*, 7> ProcessingCommands::Switches() const {
    ProcessingSwitches& s = window_.Options().switches;
    return {&s.BIG5, &s.GB, &s.Phrases, &s.Html, &s.Chap, &s.HangD, &s.UnderLine};
}

void ProcessingCommands::UpdateMainMenu() {
    const auto items = Items();
    const auto switches = Switches();
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setChecked(*switches[i]);
    encoding.UpdateMainMenu();
}

void ProcessingCommands::ItemBIG5Click(Command* item) {
    // Only turning phrase conversion on is checked; turning it off always goes through.
    if (item == ItemPhrases && !window_.Options().switches.Phrases) {
        if (const std::optional<std::string> why = PhrasesUnavailable()) {
            // The checkable action has already ticked itself; unticking keeps the mark equal to
            // the unchanged flag.
            item->setChecked(false);
            ShowWarning(window_.Widget(), QString::fromStdString(*why));
            return;
        }
    }
    const auto items = Items();
    const auto switches = Switches();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == item)
            *switches[i] = !*switches[i];
    view_.Init_UnderLine();
    if (item == ItemUnderLine)
        return;
    ReaderSession& session = window_.Session();
    // Double spacing leaves the text as it is and only needs new pages; every other switch that
    // gets here reruns the text steps first.
    if (item != ItemHangD)
        session.book.Init_Page_Do();
    window_.Init_Page();
    window_.ChangeYe(session.book.pages().CurYe());
}

} // namespace pageloom
