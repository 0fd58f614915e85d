/*
 * Implements the bookmark name dialog. The constructor lays out the edit box and the OK/Cancel
 * buttons. showEvent centres the dialog on its screen and selects the text. Ask runs the dialog
 * modally and returns the text only when it is accepted.
 */
#include "reader/bookmarks/TFormLabelInput.h"

#include "widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QScreen>
#include <QVBoxLayout>

namespace pageloom {

TFormLabelInput::TFormLabelInput(QWidget* parent, const QString& caption, const QString& text)
    : QDialog(parent), EditLabelInput(new QLineEdit(text)) {
    setWindowTitle(caption);
    auto* group = new QGroupBox("输入书签标识");
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(EditLabelInput);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(OkCancelButtons(this));
    // The width is fixed at 300 and the height comes from the layout's size hint, so the dialog
    // cannot be resized.
    setFixedSize(300, sizeHint().height());
}

void TFormLabelInput::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is centred on the whole screen it is on, not on its parent. The text is selected
    // so that typing replaces the suggested name.
    if (QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
    EditLabelInput->setFocus();
    EditLabelInput->selectAll();
}

std::optional<QString> TFormLabelInput::Ask(QWidget* parent, const QString& caption,
                                            const QString& text) {
    TFormLabelInput dialog(parent, caption, text);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.EditLabelInput->text();
}

} // namespace pageloom
