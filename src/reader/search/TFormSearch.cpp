/*
 * Builds the search dialog, an editable history combo plus the case check box, and keeps the
 * history itself. The combo never inserts on its own; OK appends a text only when no entry matches
 * it with ASCII letters folded. Each showing centres the dialog and selects the text, so typing
 * replaces it.
 */
#include "reader/search/TFormSearch.h"

#include "widgets/DialogButtons.h"
#include "widgets/Placement.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pageloom {
namespace {

// Only A to Z are lowered; every other character, full-width letters included, compares as it is.
QString FoldAsciiLetters(QString text) {
    for (QChar& c : text)
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return text;
}

} // namespace

TFormSearch::TFormSearch(QWidget* parent)
    : QDialog(parent), EditFindText(new QComboBox), CheckBoxCaps(new QCheckBox("区分大小写(&C)")) {
    setWindowTitle("查找");
    EditFindText->setEditable(true);
    EditFindText->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is searched: no completion turns "abc" into a history item "ABC".
    EditFindText->setCompleter(nullptr);
    EditFindText->setMinimumWidth(220);
    auto* label = new QLabel("查找目标(&N):");
    label->setBuddy(EditFindText);

    QDialogButtonBox* buttons = OkCancelButtons(this, [this] { BtnOkClick(); });
    BtnOk = buttons->button(QDialogButtonBox::Ok);
    BtnCancel = buttons->button(QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(EditFindText);
    layout->addWidget(CheckBoxCaps);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormSearch::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    EditFindText->setFocus();
    EditFindText->lineEdit()->selectAll();
    QDialog::showEvent(event);
}

void TFormSearch::BtnOkClick() {
    const QString text = EditFindText->currentText();
    bool known = false;
    for (int i = 0; i < EditFindText->count() && !known; ++i)
        known = FoldAsciiLetters(EditFindText->itemText(i)) == FoldAsciiLetters(text);
    if (!text.isEmpty() && !known) {
        EditFindText->addItem(text);
        // Selecting the new entry keeps currentText equal to what was typed.
        EditFindText->setCurrentIndex(EditFindText->count() - 1);
    }
    accept();
}

} // namespace pageloom
