#include "reader/files/TextDialogs.h"

#include "reader/files/FileDialogs.h"
#include "reader/files/PreviewText.h"
#include "widgets/FileFilters.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>
#include <QVBoxLayout>

namespace pageloom {
namespace {

constexpr int PreviewWidth = 220;
// Room for the detail view's four columns beside the preview, the names' at Qt's first width.
constexpr int DialogWidth = 900;
constexpr int DialogHeight = 440;

} // namespace

TOpenTextDialog::TOpenTextDialog(QWidget* parent, const QString& title, const QString& filter)
    : QFileDialog(parent, title), TextPanel(new QWidget), CheckBoxBig5(new QCheckBox("&BIG5码")),
      MemoText(new QPlainTextEdit) {
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
    setNameFilters(NameFilters(filter));

    QFont font("宋体");
    font.setPointSize(9);
    TextPanel->setFont(font);
    TextPanel->setFixedWidth(PreviewWidth);
    MemoText->setReadOnly(true);
    MemoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* panel = new QVBoxLayout(TextPanel);
    panel->setContentsMargins(0, 4, 5, 0);
    panel->addWidget(MemoText, 1);
    panel->addWidget(CheckBoxBig5);

    // Qt's dialog lays its controls out in a grid: the preview takes a column of its own.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(TextPanel, 0, grid->columnCount(), grid->rowCount(), 1);
    resize(DialogWidth, DialogHeight);

    // The detail view's size, type and date columns are as wide as their text; the name column
    // keeps the width the person gives it.
    if (auto* tree = findChild<QTreeView*>("treeView"))
        for (int column = 1; column < tree->header()->count(); ++column)
            tree->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    // Both views of the folder share one selection. Typing a name in the name box selects the
    // entries it names without moving the current one, so the preview follows both.
    connect(this, &QFileDialog::currentChanged, this, [this] { FollowSelection(); });
    if (QItemSelectionModel* selection = Selection())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this] { FollowSelection(); });
    connect(CheckBoxBig5, &QCheckBox::clicked, this, [this] { ShowPreview(); });
}

bool TOpenTextDialog::Execute(const QString& folder) {
    preview_ = {};
    previewed_.clear();
    MemoText->clear();
    CheckBoxBig5->setText("&BIG5码");
    setDirectory(folder);
    return exec() == QDialog::Accepted;
}

void TOpenTextDialog::done(int result) {
    QFileDialog::done(result);
    // The name box's list of completions is a window of its own: it would stay on screen.
    if (auto* name = findChild<QLineEdit*>("fileNameEdit"); name && name->completer())
        name->completer()->popup()->hide();
}

void TOpenTextDialog::DoSelectionChange(const QString& path) {
    previewed_ = path;
    preview_ = ReadPreviewText(path.toStdString());
    ShowPreview();
}

QItemSelectionModel* TOpenTextDialog::Selection() const {
    auto* list = findChild<QListView*>("listView");
    return list ? list->selectionModel() : nullptr;
}

void TOpenTextDialog::FollowSelection() {
    QItemSelectionModel* selection = Selection();
    if (!selection)
        return;
    const QModelIndex current = selection->currentIndex();
    // An emptied name box names the folder on show, which the dialog then selects too: it is
    // no entry of the folder.
    QModelIndexList rows = selection->selectedRows();
    if (auto* list = findChild<QListView*>("listView"))
        rows.removeAll(list->rootIndex());
    QModelIndex entry;
    if (current.isValid() && selection->isRowSelected(current.row(), current.parent()))
        entry = current;
    else if (rows.size() == 1)
        entry = rows.first();
    const QString path = entry.data(QFileSystemModel::FilePathRole).toString();
    // A click reports the new selection and then the new current entry: one read for both.
    if (path != previewed_)
        DoSelectionChange(path);
}

void TOpenTextDialog::ShowPreview() {
    MemoText->setPlainText(ShownPreview(preview_, CheckBoxBig5->isChecked()));
}

TSaveTextDialog::TSaveTextDialog(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& suffix)
    : TOpenTextDialog(parent, title, filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    setDefaultSuffix(suffix);
}

QString TSaveTextDialog::AskFileName(const QString& folder) {
    if (!Execute(folder) || selectedFiles().isEmpty())
        return {};
    return selectedFiles().first();
}

} // namespace pageloom
