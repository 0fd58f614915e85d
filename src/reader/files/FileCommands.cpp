/*
 * Connects the book's file commands to the window's session: each handler shows the main form,
 * asks a dialog where one is needed, hands the file names to the session and passes its errors to
 * ShowErrors. The open and save dialogs are made on first use and kept.
 */
#include "reader/files/FileCommands.h"

#include "reader/files/FileDialogs.h"

namespace pageloom {

FileCommands::FileCommands(BookWindow& window)
    : ItemOpen(new Command(window.Widget(), "打开文件...", QKeySequence("Ctrl+O"),
                           [this] { ItemOpenClick(); })),
      ItemSave(new Command(window.Widget(), "保存文件...", {}, [this] { ItemSaveClick(); })),
      ItemReadClip(new Command(window.Widget(), "查看剪贴板", QKeySequence("Ctrl+V"),
                               [this] { ItemReadClipClick(); })),
      ItemRefresh(
          new Command(window.Widget(), "刷新", QKeySequence("F5"), [this] { ItemRefreshClick(); })),
      window_(window) {}

void FileCommands::ItemOpenClick() {
    window_.ShowMainForm();
    // The file mode is set once, at creation; ExistingFiles lets the person pick several files
    // that already exist.
    if (!OpenDialog) {
        OpenDialog =
            std::make_unique<TOpenTextDialog>(window_.Widget(), "打开小说文件", OpenFilter);
        OpenDialog->setFileMode(QFileDialog::ExistingFiles);
    }
    // The dialog opens in the folder of the document on show; on Cancel Execute returns false and
    // the session is left untouched.
    if (!OpenDialog->Execute(DialogFolder(window_.Session().book.CurFileName())))
        return;
    window_.ShowMainForm();
    std::vector<std::string> names;
    for (const QString& file : OpenDialog->selectedFiles())
        names.push_back(file.toStdString());
    window_.ShowErrors(window_.Session().OpenBatch(names, BatchSource::OpenDialog));
}

void FileCommands::ItemSaveClick() {
    window_.ShowMainForm();
    if (!SaveDialog)
        SaveDialog = std::make_unique<TSaveTextDialog>(
            window_.Widget(), "保存小说文件", "文本文件(*.txt)|*.txt|LDF文件(*.ldf)|*.ldf", "txt");
    const QString file =
        SaveDialog->AskFileName(DialogFolder(window_.Session().book.CurFileName()));
    if (file.isEmpty())
        return;
    if (FileStatus saved = window_.Session().SaveText(file.toStdString()); !saved)
        window_.ShowErrors({saved.error()});
}

void FileCommands::ItemReadClipClick() {
    window_.Session().ShowClipboard();
}

void FileCommands::ItemRefreshClick() {
    window_.ShowErrors(window_.Session().Refresh());
}

void FileCommands::FormDragDrop(const std::vector<std::string>& names) {
    window_.ShowErrors(window_.Session().OpenBatch(names, BatchSource::Drop));
    // Here the main form is shown after the batch is opened, whereas the menu handlers show it
    // first.
    window_.ShowMainForm();
}

} // namespace pageloom
