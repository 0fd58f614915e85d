// The bookmark name dialog: a small fixed-size dialog centred on the screen with one edit
// box in the group "输入书签标识", "确定" and "取消".
#pragma once

#include <QDialog>
#include <QLineEdit>

#include <optional>

namespace pageloom {

class TFormLabelInput : public QDialog {
public:
    TFormLabelInput(QWidget* parent, const QString& caption, const QString& text);

    QLineEdit* EditLabelInput;

    // Shows the dialog modally; the edited text on OK.
    static std::optional<QString> Ask(QWidget* parent, const QString& caption, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace pageloom
