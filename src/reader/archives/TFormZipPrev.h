// The archive chooser "选择小说文件": the entries of a ZIP archive in two columns, file name
// and folder, several rows selectable; "显示所有文件" lists every file instead of only those
// a reader opens.
#pragma once

#include "reader/engine/document/ArchiveReference.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace pageloom {

class TFormZipPrev : public QDialog {
    Q_OBJECT

public:
    // `chosen` receives the references on OK; it must outlive the dialog.
    TFormZipPrev(QWidget* parent, const std::string& archive, std::vector<std::string>& chosen);

    QTreeWidget* FileList;
    QCheckBox* CheckBoxList; // "显示所有文件"
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

    // Rows listed now.
    int RowCount() const { return static_cast<int>(rows_.size()); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Lists the archive again, as "显示所有文件" says.
    void ListArchiveRows();
    // The selected rows' references, the bottom row first; closes as OK when there is one.
    void BtnOkClick();

    std::string archive_;
    std::vector<std::string>& chosen_;
    std::vector<ArchiveRow> rows_;
};

// Shows the chooser for `archive` modally. True when the person confirmed at least one entry;
// `chosen` then holds their references, the topmost selected row last.
bool ChooseArchiveEntries(QWidget* parent, const std::string& archive,
                          std::vector<std::string>& chosen);

} // namespace pageloom
