// The novel editor "青灯书屋 - 小说编辑器": one plain text, written as GBK with CR LF line ends
// to ".ldf" or ".txt" files (the same plain text either way), under a menu and a toolbar whose
// entries do the same. Closing only hides the window: its text, font and current file stay for
// as long as the window lives. Nothing asks about unsaved text.
#pragma once

#include "widgets/Command.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>

#include <optional>
#include <string>

namespace pageloom {

class Txsbjq : public QWidget {
    Q_OBJECT

public:
    // A window of its own, centred on `owner` when first shown.
    explicit Txsbjq(QWidget* owner);

    QPlainTextEdit* Memo1;
    QToolButton* ToolButton8; // "新建"
    QToolButton* ToolButton1; // "打开"
    QToolButton* ToolButton2; // "保存"
    QToolButton* ToolButton3; // "另存为"
    QToolButton* ToolButton5; // "字体"
    QToolButton* ToolButton7; // "退出"
    Command* N11;             // "文件" / "新建"
    Command* N3;              // "文件" / "打开"
    Command* N4;              // "文件" / "保存"
    Command* N5;              // "文件" / "另存为"
    Command* N7;              // "文件" / "退出"
    Command* N9;              // "视图" / "字体"
    Command* ItemAbout;       // "帮助" / "关于"

    // The file last opened or saved; empty at first and after "新建".
    const QString& CurrentFile() const { return currentFile_; }

    // Shows the window in front of the others, restored when minimised.
    void ShowEditor();
    // Replaces the text with the file's and makes it the current file. On a failure the error is
    // shown, text and current file stay, and the result is false.
    bool OpenFile(const QString& path);

    void ToolButton8Click(); // empties the text and forgets the current file
    void ToolButton1Click(); // opens a file chosen in the open dialog
    void ToolButton2Click(); // saves to the current file, asking for one when there is none
    void ToolButton3Click(); // saves to a file chosen in the save dialog
    void ToolButton5Click(); // the font dialog for the text
    void ToolButton7Click(); // hides the window
    // Each menu entry clicks its toolbar button.
    void N11Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void N9Click();
    void N7Click();
    void ItemAboutClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MakeMenus();
    void MakeToolBar();
    // The text as GBK bytes, or nothing once a box has said which character GBK lacks.
    std::optional<std::string> SavableText();
    // Writes the text's bytes and makes `path` the current file; false once the error is shown.
    bool WriteTo(const QString& path, std::string bytes);
    // The file chosen in the open or the save dialog (made at first use, then kept so they keep
    // their folder); empty when cancelled.
    QString ChooseOpenFile();
    QString ChooseSaveFile();

    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
    QString currentFile_;
    bool placed_ = false;
};

} // namespace pageloom
