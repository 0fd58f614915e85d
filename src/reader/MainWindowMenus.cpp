// The book window's menus and the commands they run.
#include "reader/MainWindow.h"

#include "core/DocumentLoader.h"
#include "reader/FormClearNew.h"
#include "reader/FormInputYe.h"

#include <QApplication>
#include <QFileDialog>

namespace pageloom {
namespace {

// A Windows filter ("text|patterns|text|patterns") as Qt name filters. Patterns match in
// any letter case, as they do on Windows.
QStringList NameFilters(const QString& windowsFilter) {
    // Parts are taken in text/pattern pairs, and a trailing unpaired part is ignored. Both cases
    // of each pattern are listed. For example, "Zip|*.Zip" becomes "Zip (*.zip *.ZIP)". A pattern
    // like "*" has no case, so it appears once.
    const QStringList parts = windowsFilter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';')) {
            patterns << pattern.toLower();
            if (pattern.toUpper() != pattern.toLower())
                patterns << pattern.toUpper();
        }
        patterns.removeDuplicates();
        filters << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

// Text and pattern alternate; the first pair is the filter selected when the open dialog starts.
const char kOpenFilter[] =
    "所有小说文件|*.txt;*.htm;*.html;*.rtf;*.ini;*.Zip;*.gb;*.blf;*.ldf;*.ldfz|文本文件(*.txt)|*."
    "txt|LDF文件(*.ldf)|*.ldf|LDFZ文件(*.ldfz)|*.ldfz|HTML文件(*.htm, "
    "*.html)|*.htm;*.html|RTF文件(*"
    ".rtf)|*.rtf|INI文件(*.ini)|*.ini|Zip文件(*.Zip)|*.Zip|GB文件(*.gb)|*.gb|书库文件(*.blf)|*.blf|"
    "所有文件(*.*)|*";

// Draws a menu item bold, as the default item.
void MarkDefault(QAction* item) {
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
}

// Menu captions show "&" as an accelerator mark unless it is doubled.
QString MenuText(const std::string& text) {
    // For example, "A&B" becomes "A&&B", which the menu shows as "A&B".
    return QString::fromStdString(text).replace('&', "&&");
}

} // namespace

QAction* TFormMain::AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                            std::function<void()> command) {
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    // Window context lets the shortcut fire anywhere in the book window. The command is copied
    // into the lambda.
    item->setShortcutContext(Qt::WindowShortcut);
    connect(item, &QAction::triggered, this, [command] { command(); });
    // Adding the action to the window is what makes its shortcut work while the menu is closed.
    addAction(item); // shortcuts work while the menu is closed
    return item;
}

// The main menu in the order its shortcuts run, and the page menu of the strips.
void TFormMain::CreateMenus() {
    MenuMain = new QMenu(this);
    AddItem(MenuMain, "打开文件...", QKeySequence("Ctrl+O"), [this] { ItemOpenClick(); });
    // ItemLib stays as the last item of this submenu. FillRecentMenu rebuilds the recent entries
    // above it.
    ItemNew = MenuMain->addMenu("最新文件");
    ItemLib =
        AddItem(ItemNew, "生成书库文件...", QKeySequence("Ctrl+K"), [this] { ItemLibClick(); });
    AddItem(MenuMain, "保存文件...", {}, [this] { ItemSaveClick(); });
    MenuMain->addSeparator();

    ItemFileDo = MenuMain->addMenu("文件处理");
    auto addSwitch = [this](const QString& caption, const char* shortcut) {
        // The null command is never run: its connection is removed next and replaced by one that
        // passes the action itself to ItemBIG5Click.
        QAction* item = AddItem(ItemFileDo, caption, QKeySequence(shortcut), nullptr);
        item->setCheckable(true);
        disconnect(item, &QAction::triggered, this, nullptr);
        connect(item, &QAction::triggered, this, [this, item] { ItemBIG5Click(item); });
        return item;
    };
    ItemBIG5 = addSwitch("BIG5码转换为GB码", "Ctrl+B");
    ItemGB = addSwitch("GB码转换为BIG5码   ", "Ctrl+G");
    ItemHtml = addSwitch("处理HTML文件", "Ctrl+H");
    ItemChap = addSwitch("智能分段", "Ctrl+F");
    ItemHangD = addSwitch("行距加倍", "Ctrl+D");
    ItemUnderLine = addSwitch("显示下划线", "Ctrl+U");

    ItemLabel = MenuMain->addMenu("书签处理");
    // Each bookmark command brings the book to the front and redraws the ribbon after.
    auto bookmarkCommand = [this](void (Bookmarks::*command)(Host&, int)) {
        return [this, command] {
            ShowMainForm();
            (session_.bookmarks.*command)(host_, session_.book.pages.CurYe);
            ShowSpread();
        };
    };
    // Adding also needs the document name, so it does not fit bookmarkCommand.
    ItemAddLabel = AddItem(ItemLabel, "添加书签...", QKeySequence("Ctrl+L"), [this] {
        ShowMainForm();
        session_.bookmarks.Add(host_, session_.DocumentNamed(), session_.book.pages.CurYe);
        ShowSpread();
    });
    ItemEditLabel = AddItem(ItemLabel, "修改书签...", {}, bookmarkCommand(&Bookmarks::Rename));
    ItemDeleteLabel = AddItem(ItemLabel, "删除书签...", QKeySequence(Qt::Key_Delete),
                              bookmarkCommand(&Bookmarks::Delete));
    ItemLabelInput = MenuMain->addMenu("指定书签");
    ItemInputYe =
        AddItem(MenuMain, "指定页...", QKeySequence("Ctrl+Y"), [this] { ItemInputYeClick(); });
    MenuMain->addSeparator();
    ItemShow = AddItem(MenuMain, "显示书本", QKeySequence("Ctrl+N"), [this] { ItemShowClick(); });
    ItemMax = AddItem(MenuMain, "最大化显示", QKeySequence("Ctrl+I"), [this] { ItemMaxClick(); });
    ItemClearNewItem = AddItem(MenuMain, "清除最新文件...", QKeySequence("Ctrl+C"),
                               [this] { ItemClearNewItemClick(); });
    MenuMain->addSeparator();
    AddItem(MenuMain, "退出", QKeySequence("Ctrl+X"), [this] { ItemQuitClick(); });
    // Captions, checks and enabled states are refreshed just before each opening.
    connect(MenuMain, &QMenu::aboutToShow, this, [this] { MenuMainPopup(); });

    MenuPageMove = new QMenu(this);
    // The key names written in these captions are text only. These actions get no shortcut; the
    // keys work through keyPressEvent.
    ItemPagePrev = MenuPageMove->addAction("上一页", [this] { PagePrev(); });
    ItemPageNext = MenuPageMove->addAction("下一页", [this] { PageNext(); });
    MenuPageMove->addSeparator();
    ItemPageFirst = MenuPageMove->addAction("第一页        Home", [this] { PageFirst(); });
    ItemPageLast = MenuPageMove->addAction("最后一页      End", [this] { PageLast(); });
    MenuPageMove->addSeparator();
    ItemInputYe1 = MenuPageMove->addAction("指定页...     Ctrl+Y", [this] { ItemInputYeClick(); });
    MenuPageMove->addSeparator();
    ItemFilePrev = MenuPageMove->addAction("上一篇小说    <", [this] { session_.OpenPrevNovel(); });
    ItemFileNext = MenuPageMove->addAction("下一篇小说    >", [this] { session_.OpenNextNovel(); });
    connect(MenuPageMove, &QMenu::aboutToShow, this, [this] { MenuPageMovePopup(); });
}

// The recent files as "N) path" above the two fixed items; the entry on show in bold.
void TFormMain::FillRecentMenu() {
    // Everything but ItemLib is deleted, including the previous separator. Then the entries and a
    // new separator go in before ItemLib. Each lambda captures its own 0-based index.
    for (QAction* item : ItemNew->actions())
        if (item != ItemLib)
            delete item;
    const RecentFiles& recent = session_.recent;
    QList<QAction*> entries;
    for (int p = 0; p < recent.Count(); ++p) {
        auto* item = new QAction(MenuText(recent.Caption(p)), ItemNew);
        connect(item, &QAction::triggered, this, [this, p] { session_.OnItemNewFileClick(p); });
        if (p == recent.RecentPosition)
            MarkDefault(item);
        entries << item;
    }
    auto* separator = new QAction(ItemNew);
    separator->setSeparator(true);
    entries << separator;
    ItemNew->insertActions(ItemLib, entries);
}

void TFormMain::FillBookmarkMenu() {
    // The bookmark list is rebuilt on every opening, and each lambda holds an entry index.
    ItemLabelInput->clear();
    const auto& entries = session_.bookmarks.Entries();
    const BookmarkMenuState state =
        session_.bookmarks.MenuState(session_.DocumentNamed(), session_.book.pages.CurYe);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        QAction* item = ItemLabelInput->addAction(MenuText(entries[i].description),
                                                  [this, i] { OnLabelInputClick(i); });
        if (state.bold[i])
            MarkDefault(item);
    }
    ItemLabel->setEnabled(state.bookmarksEnabled);
    ItemAddLabel->setEnabled(state.addEnabled);
    ItemEditLabel->setEnabled(state.editEnabled);
    ItemDeleteLabel->setEnabled(state.deleteEnabled);
    ItemLabelInput->setEnabled(state.jumpEnabled);
}

void TFormMain::OnLabelInputClick(int index) {
    // An empty result leaves the page unchanged.
    if (std::optional<int> page =
            session_.bookmarks.Jump(host_, index, session_.book.pages.YeCount))
        ChangeYe(*page);
}

// Check marks, enabled states and captions, each time the main menu opens.
void TFormMain::MenuMainPopup() {
    FillRecentMenu();
    const bool listed = session_.recent.Count() > 0;
    // With an empty list every recent entry is disabled, and the submenu itself too; ItemLib is
    // left as it is.
    for (QAction* item : ItemNew->actions())
        if (item != ItemLib)
            item->setEnabled(listed);
    ItemNew->menuAction()->setEnabled(listed);
    ItemClearNewItem->setEnabled(listed);
    const ProcessingSwitches& s = settings_.switches;
    ItemBIG5->setChecked(s.BIG5);
    ItemGB->setChecked(s.GB);
    ItemHtml->setChecked(s.Html);
    ItemChap->setChecked(s.Chap);
    ItemHangD->setChecked(s.HangD);
    ItemUnderLine->setChecked(s.UnderLine);
    FillBookmarkMenu();
    // Page input needs more than one spread, meaning at least 3 pages.
    ItemInputYe->setEnabled(session_.book.pages.YeCount > 2);
    ItemShow->setText(isVisible() && !isMinimized() ? "隐藏书本" : "显示书本");
    // MaxShow is synced to the real window state before the caption is chosen from it.
    settings_.MaxShow = isMaximized();
    ItemMax->setText(settings_.MaxShow ? "恢复显示" : "最大化显示");
}

void TFormMain::MenuPageMovePopup() {
    const Pagination& pages = session_.book.pages;
    const RecentFiles& recent = session_.recent;
    ItemPagePrev->setEnabled(pages.CurYe > 1);
    // "Next" holds while CurYe < YeCount-1. With YeCount 10, CurYe 9 shows 9–10, the last spread,
    // so it is disabled; CurYe 7 keeps it enabled.
    ItemPageNext->setEnabled(pages.CurYe < pages.YeCount - 1);
    ItemPageFirst->setEnabled(pages.CurYe > 1);
    ItemPageLast->setEnabled(pages.CurYe < pages.YeCount - 1);
    ItemInputYe1->setEnabled(pages.YeCount > 2);
    ItemFilePrev->setEnabled(recent.RecentPosition > 0);
    // A RecentPosition of -1 disables both novel items; "next" also needs an entry after the
    // current one.
    ItemFileNext->setEnabled(recent.RecentPosition >= 0 &&
                             recent.RecentPosition < recent.Count() - 1);
}

// The folder of the document on show, for the file dialogs.
QString TFormMain::DialogFolder() const {
    const std::string& name = session_.book.CurFileName;
    // Only the part before "|" is the file path. Without "|", find gives npos and the whole name
    // is kept.
    const std::string path = name.substr(0, name.find('|'));
    return QFileInfo(QString::fromStdString(path)).absolutePath();
}

void TFormMain::ItemOpenClick() {
    ShowMainForm();
    // The book is brought forward before and after the modal dialog. Several files can be chosen,
    // and Cancel opens nothing.
    QFileDialog dialog(this, "打开小说文件", DialogFolder());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(NameFilters(kOpenFilter));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ShowMainForm();
    std::vector<std::string> names;
    for (const QString& file : dialog.selectedFiles())
        names.push_back(file.toStdString());
    session_.OpenBatch(names, BatchSource::OpenDialog);
}

// A save dialog with the reader's title, filters and default extension; empty on Cancel.
static QString AskSaveName(QWidget* parent, const QString& title, const QString& filter,
                           const QString& suffix, const QString& folder) {
    QFileDialog dialog(parent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(NameFilters(filter));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The suffix is added when the typed name has none, for example "book" becomes "book.txt".
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void TFormMain::ItemSaveClick() {
    ShowMainForm();
    const QString file = AskSaveName(
        this, "保存小说文件", "文本文件(*.txt)|*.txt|LDF文件(*.ldf)|*.ldf", "txt", DialogFolder());
    if (!file.isEmpty())
        session_.SaveText(file.toStdString());
}

void TFormMain::ItemLibClick() {
    ShowMainForm();
    // A library file is built only when the recent list has entries.
    if (session_.recent.Count() == 0)
        return;
    const QString file =
        AskSaveName(this, "生成书库文件", "书库文件(*.blf)|*.blf", "blf", DialogFolder());
    if (!file.isEmpty())
        session_.WriteLibraryFile(file.toStdString());
}

void TFormMain::ItemClearNewItemClick() {
    ShowMainForm();
    RecentFiles& recent = session_.recent;
    if (recent.Count() == 0)
        return;
    // No choice means the dialog was cancelled. Otherwise it clears either the whole list or the
    // from..to range.
    std::optional<ClearNewChoice> choice = TFormClearNew::Ask(this, recent.Count());
    if (!choice)
        return;
    if (choice->all)
        recent.ClearAll();
    else
        recent.ClearRange(choice->from, choice->to);
}

void TFormMain::ItemBIG5Click(QAction* item) {
    ProcessingSwitches& s = settings_.switches;
    // The two arrays run in parallel: the action at index i toggles flag i. An action not listed
    // toggles nothing but is still processed below.
    bool* flags[] = {&s.BIG5, &s.GB, &s.Html, &s.Chap, &s.HangD, &s.UnderLine};
    QAction* items[] = {ItemBIG5, ItemGB, ItemHtml, ItemChap, ItemHangD, ItemUnderLine};
    for (int i = 0; i < 6; ++i)
        if (items[i] == item)
            *flags[i] = !*flags[i];
    // The underline state is applied after any toggle. The underline switch needs no new
    // processing or pagination, so it stops here.
    Init_UnderLine();
    if (item == ItemUnderLine)
        return;
    // Line spacing skips re-processing the text but still repaginates. The book then redraws at
    // the same page number.
    if (item != ItemHangD)
        session_.book.Init_Page_Do();
    Init_Page();
    ChangeYe(session_.book.pages.CurYe);
}

void TFormMain::ItemShowClick() {
    if (isVisible() && !isMinimized())
        hide();
    else
        ShowMainForm();
}

void TFormMain::ItemMaxClick() {
    // The target is the opposite of the current state. It is stored before showing, so Init_Max
    // acts on it.
    settings_.MaxShow = !isMaximized();
    ShowMainForm();
    Init_Max();
}

void TFormMain::ItemInputYeClick() {
    ShowMainForm();
    const Pagination& pages = session_.book.pages;
    // With fewer than 3 pages there is only one spread, so there is nothing to choose.
    if (pages.YeCount < 3)
        return;
    if (std::optional<int> page =
            TFormInputYe::Ask(this, pages.CurYe, pages.YeCount, QCursor::pos()))
        ChangeYe(*page);
}

void TFormMain::ItemQuitClick() {
    // Closing goes through closeEvent, like closing the window any other way.
    close();
}

} // namespace pageloom
