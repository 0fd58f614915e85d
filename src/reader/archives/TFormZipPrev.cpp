/*
 * Builds the archive chooser dialog and runs it. The list is read from the archive again each time
 * the dialog is shown and each time the check box is clicked. OK or a double click writes the
 * selected rows' references into the caller's vector. ChooseArchiveEntries runs the dialog modally
 * and reports whether it was accepted, which happens only when at least one row was selected.
 */
#include "reader/archives/TFormZipPrev.h"

#include "platform/ZipArchive.h"
#include "widgets/DialogButtons.h"
#include "widgets/Placement.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace pageloom {

TFormZipPrev::TFormZipPrev(QWidget* parent, const std::string& archive,
                           std::vector<std::string>& chosen)
    : QDialog(parent), FileList(new QTreeWidget), CheckBoxList(new QCheckBox("显示所有文件")),
      archive_(archive), chosen_(chosen) {
    setWindowTitle("选择小说文件");
    FileList->setColumnCount(2);
    FileList->setHeaderLabels({"文件名", "目录名"});
    FileList->setColumnWidth(0, 150);
    FileList->setColumnWidth(1, 181);
    FileList->header()->setStretchLastSection(false);
    FileList->setRootIsDecorated(false);
    FileList->setUniformRowHeights(true);
    FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FileList->setAllColumnsShowFocus(true);
    // The two column widths plus 24: 150 + 181 + 24 = 355 pixels wide at least.
    FileList->setMinimumSize(150 + 181 + 24, 200);
    // Starts checked, so the first listing passes true to ArchiveRows.
    CheckBoxList->setChecked(true);

    QDialogButtonBox* buttons = OkCancelButtons(this, [this] { BtnOkClick(); });
    BtnOk = buttons->button(QDialogButtonBox::Ok);
    BtnCancel = buttons->button(QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FileList);
    layout->addWidget(CheckBoxList);
    layout->addWidget(buttons);

    // Enter reaches the dialog's default button; a double click chooses as OK does.
    connect(FileList, &QTreeWidget::itemDoubleClicked, this, [this] { BtnOkClick(); });
    // clicked is emitted only by the person's click, not by the setChecked above, so building the
    // dialog lists nothing by itself.
    connect(CheckBoxList, &QCheckBox::clicked, this, [this] { ListArchiveRows(); });
}

void TFormZipPrev::showEvent(QShowEvent* event) {
    ListArchiveRows();
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TFormZipPrev::ListArchiveRows() {
    FileList->clear();
    // rows_ stays parallel to the tree: top-level item i is rows_[i], which BtnOkClick relies on.
    rows_ = ArchiveRows(ListArchive(archive_), CheckBoxList->isChecked());
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows_.size()));
    for (const ArchiveRow& row : rows_)
        items.append(new QTreeWidgetItem(
            {QString::fromStdString(row.FileName), QString::fromStdString(row.Folder)}));
    FileList->addTopLevelItems(items);
    // NoUpdate makes the first row current without selecting it, so OK with no selection still
    // rejects.
    if (!items.isEmpty())
        FileList->setCurrentItem(items.first(), 0, QItemSelectionModel::NoUpdate);
}

void TFormZipPrev::BtnOkClick() {
    chosen_.clear();
    // Walks bottom-up: with rows 0 and 2 selected, chosen becomes [ref(2), ref(0)].
    for (int i = RowCount() - 1; i >= 0; --i)
        if (FileList->topLevelItem(i)->isSelected())
            chosen_.push_back(ArchiveReference(archive_, rows_[static_cast<std::size_t>(i)]));
    // Nothing selected closes as Cancel does, so ChooseArchiveEntries returns false.
    if (chosen_.empty())
        reject();
    else
        accept();
}

bool ChooseArchiveEntries(QWidget* parent, const std::string& archive,
                          std::vector<std::string>& chosen) {
    TFormZipPrev form(parent, archive, chosen);
    return form.exec() == QDialog::Accepted;
}

} // namespace pageloom
