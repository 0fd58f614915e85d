#include "reader/processing/ProcessingCommands.h"

#include "reader/pageview/PageView.h"

namespace pageloom {

ProcessingCommands::ProcessingCommands(BookWindow& window, PageView& view)
    : ItemFileDo(new QMenu("文件处理", window.Widget())), encoding(window, ItemFileDo),
      window_(window), view_(view) {
    ItemBIG5 = AddSwitch(0, "BIG5码转换为GB码", "Ctrl+B");
    ItemGB = AddSwitch(1, "GB码转换为BIG5码   ", "Ctrl+G");
    ItemHtml = AddSwitch(2, "处理HTML文件", "Ctrl+H");
    ItemChap = AddSwitch(3, "智能分段", "Ctrl+F");
    ItemHangD = AddSwitch(4, "行距加倍", "Ctrl+D");
    ItemUnderLine = AddSwitch(5, "显示下划线", "Ctrl+U");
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

std::array<Command*, 6> ProcessingCommands::Items() const {
    return {ItemBIG5, ItemGB, ItemHtml, ItemChap, ItemHangD, ItemUnderLine};
}

std::array<bool*, 6> ProcessingCommands::Switches() const {
    ProcessingSwitches& s = window_.Options().switches;
    return {&s.BIG5, &s.GB, &s.Html, &s.Chap, &s.HangD, &s.UnderLine};
}

void ProcessingCommands::UpdateMainMenu() {
    const auto items = Items();
    const auto switches = Switches();
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setChecked(*switches[i]);
    encoding.UpdateMainMenu();
}

void ProcessingCommands::ItemBIG5Click(Command* item) {
    const auto items = Items();
    const auto switches = Switches();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == item)
            *switches[i] = !*switches[i];
    view_.Init_UnderLine();
    if (item == ItemUnderLine)
        return;
    ReaderSession& session = window_.Session();
    if (item != ItemHangD)
        session.book.Init_Page_Do();
    window_.Init_Page();
    window_.ChangeYe(session.book.pages().CurYe());
}

} // namespace pageloom
