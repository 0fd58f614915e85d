// The reader's file dialogs with a preview on their right: a read-only text box showing the
// beginning of the selected file (or the file names inside a selected ZIP archive) and the
// check box "&BIG5码" that shows the same bytes converted from BIG5 to GB (not a UTF-8 or UTF-16
// file's, which are shown as what they are).
//
// Each dialog object lives as long as the book and keeps its check box between uses. The
// dialogs are Qt's own (not the desktop's), as only those take a panel of ours.
#pragma once

#include "reader/files/PreviewText.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QWidget>

namespace pageloom {

// The open dialog. `filter` is a Windows filter ("text|patterns|...").
class TOpenTextDialog : public QFileDialog {
    Q_OBJECT

public:
    TOpenTextDialog(QWidget* parent, const QString& title, const QString& filter);

    // Clears the preview and runs the dialog in `folder`; true when the person confirmed.
    bool Execute(const QString& folder);

    // Reads and shows the preview of `path`; empty for anything but a readable regular file
    // (a folder, a name that is gone, nothing). The dialog calls it with the entry it shows
    // when its selection changes: the current entry when it is selected, else the only entry
    // selected, else none.
    void DoSelectionChange(const QString& path);

    // Closes the dialog and the completions of its name box.
    void done(int result) override;

    QWidget* TextPanel;
    QCheckBox* CheckBoxBig5; // "&BIG5码"
    QPlainTextEdit* MemoText;

private:
    // Shows the preview text, converted or not as the check box says; nothing is read again.
    void ShowPreview();
    // The selection of the folder's views (null if Qt's dialog has none).
    QItemSelectionModel* Selection() const;
    // Previews the entry the selection shows, unless it is the one previewed last.
    void FollowSelection();

    FilePreview preview_; // what was last read for the preview, not converted from BIG5
    QString previewed_;   // the path it was read from
};

// The save dialog: the open dialog's preview on a dialog that names a file to write (asking
// before it replaces one). `suffix` is added to a name typed without one.
class TSaveTextDialog : public TOpenTextDialog {
    Q_OBJECT

public:
    TSaveTextDialog(QWidget* parent, const QString& title, const QString& filter,
                    const QString& suffix);

    // Runs the dialog in `folder`: the chosen file, or empty on Cancel.
    QString AskFileName(const QString& folder);
};

} // namespace pageloom
