#include "reader/editing/PageEditing.h"

#include "reader/pageview/PageView.h"
#include "widgets/GbkText.h"

#include <QKeyEvent>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <cassert>

namespace pageloom {
namespace {

// Editors take the text with LF line ends: a CR would break the line a second time.
QString EditorText(const std::string& gbk) {
    return FromGbk(gbk).replace("\r\n", "\n");
}

QTextEdit* NewEditor(QWidget* book) {
    auto* editor = new QTextEdit(book);
    editor->setAcceptRichText(false);
    editor->setFrameShape(QFrame::Box);
    editor->setLineWidth(1);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->document()->setDocumentMargin(1);
    editor->hide();
    return editor;
}

// The editor's lines as high as the page's, so it shows the page's lines where they were.
void SetLineHeight(QTextEdit* editor, int height) {
    QTextBlockFormat format;
    format.setLineHeight(height, QTextBlockFormat::FixedHeight);
    QTextCursor all(editor->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(format);
}

bool IsEditKey(const QKeyEvent* key, Qt::Key which) {
    return key->key() == which && key->modifiers() == Qt::ControlModifier;
}

} // namespace

PageEditing::PageEditing(BookWindow& window, const PageView& view)
    // The caption shows Ctrl+E, as the menu always has, but the shortcut is "小说编辑器"'s, the
    // first of the two in the menu: two actions on one shortcut would both stay silent. E alone
    // edits, through the book's key table.
    : ItemEdit(new Command(window.Widget(), "编辑\tCtrl+E", {}, [this] { ItemEditClick(); })),
      MenuEdit(new QMenu(window.Widget())),
      ItemSaveEdit(new Command(window.Widget(), "保存修改", QKeySequence("Ctrl+E"),
                               [this] { ItemSaveEditClick(); })),
      ItemExitEdit(new Command(window.Widget(), "放弃修改", QKeySequence("Ctrl+X"),
                               [this] { ItemExitEditClick(); })),
      window_(window), view_(view) {
    MenuEdit->addAction(ItemSaveEdit);
    MenuEdit->addAction(ItemExitEdit);
    // Their shortcuts count only while a spread is edited.
    ItemSaveEdit->setEnabled(false);
    ItemExitEdit->setEnabled(false);
}

void PageEditing::CreateEditors() {
    EditLeft = NewEditor(window_.Widget());
    EditRight = NewEditor(window_.Widget());
    // A right click on an editor opens the book's menu, which is MenuEdit while editing, not
    // the editor's own menu of cut and paste.
    for (QTextEdit* editor : {EditLeft, EditRight}) {
        editor->installEventFilter(this);
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(editor, &QWidget::customContextMenuRequested, editor,
                         [this, editor](QPoint at) {
                             window_.PopupMenuMain(editor->viewport()->mapToGlobal(at));
                         });
    }
}

void PageEditing::ItemEditClick() {
    window_.ShowMainForm();
    ReaderSession& session = window_.Session();
    if (session.book.EditMode())
        return;
    session.BeginEdit();
    window_.EditModeChanged();
    if (!EditLeft)
        CreateEditors();

    const BookLayout& layout = window_.Layout();
    const TextBand& text = view_.Text();
    const int top = text.top - 3;
    EditLeft->setGeometry(layout.Page1Left, top, layout.PageWidth, text.height + 3);
    EditRight->setGeometry(layout.Page2Left - 5, top, layout.PageWidth, text.height + 3);
    givenLeft_ = session.book.EditorLeft();
    givenRight_ = session.book.EditorRight();
    for (auto [editor, text] :
         {std::pair{EditLeft, &givenLeft_}, std::pair{EditRight, &givenRight_}}) {
        editor->setFont(view_.PageTextFont());
        editor->setPlainText(EditorText(*text));
        SetLineHeight(editor, view_.LineHeight());
        editor->document()->setModified(false);
        editor->show();
        editor->raise();
    }
    EditLeft->setFocus();
}

std::string PageEditing::EditedText(const QTextEdit* editor, const std::string& given) const {
    assert(editor);
    if (!editor->document()->isModified() || editor->toPlainText() == EditorText(given))
        return given;
    return ToEngineText(editor->toPlainText().replace("\n", "\r\n"));
}

void PageEditing::ItemSaveEditClick() {
    ReaderSession& session = window_.Session();
    if (!session.book.EditMode())
        return;
    const std::string left = EditedText(EditLeft, givenLeft_);
    const std::string right = EditedText(EditRight, givenRight_);
    HideEditors();
    session.SaveEdit(left, right);
    window_.EditModeChanged();
}

void PageEditing::ItemExitEditClick() {
    ReaderSession& session = window_.Session();
    if (!session.book.EditMode())
        return;
    HideEditors();
    session.AbandonEdit();
    window_.EditModeChanged();
}

void PageEditing::HideEditors() {
    assert(EditLeft && EditRight); // editing has begun
    EditLeft->hide();
    EditRight->hide();
    window_.Widget()->setFocus();
}

bool PageEditing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool save = IsEditKey(key, Qt::Key_E);
    const bool abandon = IsEditKey(key, Qt::Key_X);
    if (!save && !abandon)
        return QObject::eventFilter(watched, event);
    // Claimed as the editor's own key, so no shortcut of the book takes it first.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        if (save)
            ItemSaveEditClick();
        else
            ItemExitEditClick();
    }
    return true;
}

} // namespace pageloom
