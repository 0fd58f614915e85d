#include "reader/files/FileCommands.h"

#include "reader/files/FileDialogs.h"

#include <QFileDialog>

namespace pageloom {

FileCommands::FileCommands(BookWindow& window)
    : ItemOpen(new Command(window.Widget(), "打开文件...", QKeySequence("Ctrl+O"),
                           [this] { ItemOpenClick(); })),
      ItemSave(new Command(window.Widget(), "保存文件...", {}, [this] { ItemSaveClick(); })),
      window_(window) {}

void FileCommands::ItemOpenClick() {
    window_.ShowMainForm();
    QFileDialog dialog(window_.Widget(), "打开小说文件",
                       DialogFolder(window_.Session().book.CurFileName()));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(NameFilters(OpenFilter));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (dialog.exec() != QDialog::Accepted)
        return;
    window_.ShowMainForm();
    std::vector<std::string> names;
    for (const QString& file : dialog.selectedFiles())
        names.push_back(file.toStdString());
    window_.ShowErrors(window_.Session().OpenBatch(names, BatchSource::OpenDialog));
}

void FileCommands::ItemSaveClick() {
    window_.ShowMainForm();
    const QString file =
        AskSaveName(window_.Widget(), "保存小说文件", "文本文件(*.txt)|*.txt|LDF文件(*.ldf)|*.ldf",
                    "txt", DialogFolder(window_.Session().book.CurFileName()));
    if (file.isEmpty())
        return;
    if (FileStatus saved = window_.Session().SaveText(file.toStdString()); !saved)
        window_.ShowErrors({saved.error()});
}

void FileCommands::FormDragDrop(const std::vector<std::string>& names) {
    window_.ShowErrors(window_.Session().OpenBatch(names, BatchSource::Drop));
    window_.ShowMainForm();
}

} // namespace pageloom
