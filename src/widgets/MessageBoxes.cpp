#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace pageloom {
namespace {

int Box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons, parent);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText("确定");
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        cancel->setText("取消");
    return box.exec();
}

} // namespace

void ShowInfo(QWidget* parent, const QString& text, const QString& title) {
    Box(parent, QMessageBox::Information, title, text, QMessageBox::Ok);
}

void ShowWarning(QWidget* parent, const QString& text) {
    Box(parent, QMessageBox::Warning, "警告", text, QMessageBox::Ok);
}

bool AskOkCancel(QWidget* parent, const QString& text, const QString& title) {
    return Box(parent, QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

void ShowFileError(QWidget* parent, const FileError& error) {
    const QString text = QString::fromStdString(error.Text());
    if (error.kind == FileError::Kind::TooLarge)
        ShowInfo(parent, text);
    else
        ShowWarning(parent, text);
}

void ShowFileErrors(QWidget* parent, const FileErrors& errors) {
    for (const FileError& error : errors)
        ShowFileError(parent, error);
}

bool ModalDialogOpen() {
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace pageloom
