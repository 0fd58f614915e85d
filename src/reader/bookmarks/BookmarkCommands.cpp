/*
 * Connects the bookmark menus and ribbon to the session's bookmark store. BookmarkPrompts turns
 * the store's questions into Qt dialogs. Each menu click hands prompts_ and the current spread
 * number to session.bookmarks, then calls ShowRibbon so its tooltip and visibility match the
 * result. UpdateMainMenu rebuilds the jump submenu from the store's entries and copies the store's
 * enabled flags onto every item. The ribbon starts hidden, is placed from the layout by Place, and
 * can be dragged by the reader.
 */
#include "reader/bookmarks/BookmarkCommands.h"

#include "reader/bookmarks/TFormLabelInput.h"
#include "widgets/MenuText.h"
#include "widgets/MessageBoxes.h"

#include <QMouseEvent>
#include <QTextDocument>

namespace pageloom {

bool BookmarkPrompts::AskOkCancel(const std::string& text) {
    return pageloom::AskOkCancel(parent_, QString::fromStdString(text));
}

// Returns nothing when the dialog is cancelled; on OK it returns the edited text, which may be
// empty.
std::optional<std::string> BookmarkPrompts::InputText(const std::string& caption,
                                                      const std::string& text) {
    std::optional<QString> input = TFormLabelInput::Ask(parent_, QString::fromStdString(caption),
                                                        QString::fromStdString(text));
    if (!input)
        return std::nullopt;
    return input->toStdString();
}

BookmarkCommands::BookmarkCommands(BookWindow& window)
    : ItemLabel(new QMenu("书签处理", window.Widget())),
      ItemAddLabel(new Command(window.Widget(), "添加书签...", QKeySequence("Ctrl+L"),
                               [this] { ItemAddLabelClick(); })),
      ItemEditLabel(
          new Command(window.Widget(), "修改书签...", {}, [this] { ItemEditLabelClick(); })),
      ItemDeleteLabel(new Command(window.Widget(), "删除书签...", QKeySequence(Qt::Key_Delete),
                                  [this] { ItemDeleteLabelClick(); })),
      ItemLabelInput(new QMenu("指定书签", window.Widget())), window_(window),
      prompts_(window.Widget()),
      PanelLabel(new ClickArea(window.Widget(), "", QAccessible::Graphic)) {
    PanelLabel->setAccessibleName("书签");
    ItemLabel->addAction(ItemAddLabel);
    ItemLabel->addAction(ItemEditLabel);
    ItemLabel->addAction(ItemDeleteLabel);
    PanelLabel->hide();
    // Remembers where inside the ribbon the pointer grabbed it. For example, a grab at (10,5) with
    // the pointer at (200,100) in the parent puts the ribbon's top-left at (190,95), so the
    // grabbed point stays under the pointer.
    PanelLabel->onLeftPress = [this](QMouseEvent* e) { dragOffset_ = e->position().toPoint(); };
    PanelLabel->onDrag = [this](QMouseEvent* e) {
        PanelLabel->move(PanelLabel->parentWidget()->mapFromGlobal(e->globalPosition().toPoint()) -
                         dragOffset_);
    };
}

void BookmarkCommands::Place(const BookLayout& layout) {
    PlaceWidget(PanelLabel, layout.PanelLabel);
}

void BookmarkCommands::SetRibbonPicture(const QPixmap& picture) {
    PanelLabel->SetPicture(picture);
}

void BookmarkCommands::ShowRibbon() {
    const ReaderSession& session = window_.Session();
    // The bookmark's name as it is: tooltips read markup, so it goes as escaped rich text.
    const QString tip = QString::fromStdString(session.bookmarks.RibbonTip());
    // An empty tip skips the conversion, so the ribbon ends up with no tooltip at all.
    PanelLabel->setToolTip(tip.isEmpty() ? tip : Qt::convertFromPlainText(tip));
    // Visibility depends on edit mode as well as on the spread, so editing can hide a ribbon whose
    // spread carries a bookmark.
    PanelLabel->setVisible(session.bookmarks.RibbonVisible(session.book.EditMode()));
}

void BookmarkCommands::UpdateMainMenu() {
    // The jump submenu is rebuilt from scratch on every open; without the clear, actions from
    // earlier opens would pile up.
    ItemLabelInput->clear();
    ReaderSession& session = window_.Session();
    const auto& entries = session.bookmarks.Entries();
    // state.bold is read at the same index as entries, so the state has to cover every entry.
    const BookmarkMenuState state =
        session.bookmarks.MenuState(session.DocumentNamed(), session.book.pages().CurYe());
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        // Each action captures its position i and passes it to Jump; the list is rebuilt on the
        // next open, so an index always refers to the list that was shown.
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

// Each bookmark command brings the book to the front and redraws the ribbon after.
void BookmarkCommands::ItemAddLabelClick() {
    window_.ShowMainForm();
    ReaderSession& session = window_.Session();
    // Only a full table gets a message here; any other result just redraws the ribbon.
    const auto added =
        session.bookmarks.Add(prompts_, session.DocumentNamed(), session.book.pages().CurYe());
    if (added == Bookmarks::AddResult::TableFull)
        ShowInfo(window_.Widget(), Bookmarks::TableFullText);
    ShowRibbon();
}

void BookmarkCommands::ItemEditLabelClick() {
    window_.ShowMainForm();
    // Rename and Delete both act on the bookmark of the current spread and ask their questions
    // through prompts_.
    window_.Session().bookmarks.Rename(prompts_, window_.Session().book.pages().CurYe());
    ShowRibbon();
}

void BookmarkCommands::ItemDeleteLabelClick() {
    window_.ShowMainForm();
    window_.Session().bookmarks.Delete(prompts_, window_.Session().book.pages().CurYe());
    ShowRibbon();
}

// Jump is given the page count. When it yields a page, the book moves there; otherwise nothing
// changes. Unlike the other commands, this one does not bring the book forward first.
void BookmarkCommands::OnLabelInputClick(int index) {
    ReaderSession& session = window_.Session();
    if (std::optional<int> page =
            session.bookmarks.Jump(prompts_, index, session.book.pages().YeCount()))
        window_.ChangeYe(*page);
}

} // namespace pageloom
