/*
 * Builds the modal dialog that asks which recent files to clear, and hands back the choice through
 * Ask. Each of the two line edits carries a pair of spin buttons; the buttons and the Up/Down keys
 * step the number within 1..entries. Typing in the first edit copies into the second, and the part
 * radio enables or disables the whole range row. OK checks and corrects both numbers before
 * accepting, and Ask reads ClearAll, FromIndex and ToIndex only after acceptance.
 */
#include "reader/recent/TFormClearNew.h"

#include "widgets/DialogButtons.h"
#include "widgets/SpinButtons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace pageloom {

namespace {

int IndexOf(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    // Anything that is not a whole number, an empty edit included, reads as 0.
    return ok ? value : 0;
}

// An edit with its pair of spin buttons stacked on its right, like a spin box.
QWidget* SpinPair(QLineEdit* edit, QToolButton*& next, QToolButton*& prev) {
    const SpinButtons spin = MakeSpinButtons(nullptr, 16, edit->sizeHint().height());
    next = spin.up;
    prev = spin.down;
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(next);
    buttons->addWidget(prev);
    // The widget is made without a parent; installing the dialog's layout later gives it one.
    auto* pair = new QWidget;
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit);
    row->addLayout(buttons);
    return pair;
}

} // namespace

TFormClearNew::TFormClearNew(QWidget* parent, int entries)
    : QDialog(parent), RadioBtnClearPart(new QRadioButton("清除部分文件(&P)")),
      RadioBtnClearAll(new QRadioButton("清除全部文件(&A)")),
      LabelFromIndex(new QLabel("序号从(&F)")), EditFromIndex(new QLineEdit("1")),
      LabelToIndex(new QLabel("到(&T)")), EditToIndex(new QLineEdit("1")), entries_(entries) {
    setWindowTitle("清除最新文件");
    // Wide enough for four digits plus a margin of 12 pixels.
    const int editWidth = EditFromIndex->fontMetrics().horizontalAdvance("0000") + 12;
    EditFromIndex->setFixedWidth(editWidth);
    EditToIndex->setFixedWidth(editWidth);
    LabelFromIndex->setBuddy(EditFromIndex);
    LabelToIndex->setBuddy(EditToIndex);

    auto* range = new QHBoxLayout;
    range->setContentsMargins(20, 0, 0, 0); // under the text of "清除部分文件"
    range->addWidget(LabelFromIndex);
    range->addWidget(SpinPair(EditFromIndex, BtnFromNext, BtnFromPrev));
    range->addSpacing(8);
    range->addWidget(LabelToIndex);
    range->addWidget(SpinPair(EditToIndex, BtnToNext, BtnToPrev));
    range->addStretch();

    QDialogButtonBox* buttons = OkCancelButtons(this, [this] { BtnOkClick(); });
    BtnOk = buttons->button(QDialogButtonBox::Ok);
    BtnCancel = buttons->button(QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioBtnClearPart);
    layout->addLayout(range);
    layout->addSpacing(4);
    layout->addWidget(RadioBtnClearAll);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Part is the default, so the range starts enabled; the toggled connection is made after this,
    // so this call does not run RadioBtnClick.
    RadioBtnClearPart->setChecked(true);
    BtnOk->setAutoDefault(true);
    BtnCancel->setAutoDefault(false);

    connect(RadioBtnClearPart, &QRadioButton::toggled, this, &TFormClearNew::RadioBtnClick);
    // textEdited fires only on typing, not on setText. So typing a start number sets the end to
    // the same single entry, while the spin buttons move the start alone.
    connect(EditFromIndex, &QLineEdit::textEdited, EditToIndex, &QLineEdit::setText);
    connect(BtnFromNext, &QToolButton::clicked, this, [this] { StepIndex(EditFromIndex, 1); });
    connect(BtnFromPrev, &QToolButton::clicked, this, [this] { StepIndex(EditFromIndex, -1); });
    connect(BtnToNext, &QToolButton::clicked, this, [this] { StepIndex(EditToIndex, 1); });
    connect(BtnToPrev, &QToolButton::clicked, this, [this] { StepIndex(EditToIndex, -1); });
    // The filter sees Return, Escape and the arrow keys before the edits handle them.
    EditFromIndex->installEventFilter(this);
    EditToIndex->installEventFilter(this);
    EditFromIndex->setFocus();
    EditFromIndex->selectAll();
}

bool TFormClearNew::ClearAll() const {
    return RadioBtnClearAll->isChecked();
}

int TFormClearNew::FromIndex() const {
    return IndexOf(EditFromIndex);
}

int TFormClearNew::ToIndex() const {
    return IndexOf(EditToIndex);
}

// Connected to toggled on the part radio, which also fires when the all radio takes the check,
// since the two are exclusive.
void TFormClearNew::RadioBtnClick() {
    const bool part = RadioBtnClearPart->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{LabelFromIndex, EditFromIndex, BtnFromNext, BtnFromPrev,
                                         LabelToIndex, EditToIndex, BtnToNext, BtnToPrev})
        control->setEnabled(part);
}

void TFormClearNew::StepIndex(QLineEdit* edit, int delta) {
    // Example with 5 entries: "5" plus 1 stays 5, "abc" plus 1 gives 1, "0" minus 1 gives 1.
    const int value = std::max(1, std::min(IndexOf(edit) + delta, entries_));
    edit->setText(QString::number(value));
}

bool TFormClearNew::CheckIndex(QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    if (!ok) {
        edit->setText("1");
        return false;
    }
    // Out-of-range numbers are corrected in place but still count as valid, so with 8 entries a
    // typed 20 becomes 8 and OK goes through.
    if (value < 1)
        edit->setText("1");
    else if (value > entries_)
        edit->setText(QString::number(entries_));
    return true;
}

void TFormClearNew::BtnOkClick() {
    // The range does not matter when the whole list goes.
    if (!ClearAll()) {
        // Both edits are checked before either result is tested, so both get corrected even when
        // the first fails.
        const bool fromOk = CheckIndex(EditFromIndex);
        const bool toOk = CheckIndex(EditToIndex);
        if (!fromOk || !toOk) {
            // When both fail, focus goes to the start edit.
            QLineEdit* bad = fromOk ? EditToIndex : EditFromIndex;
            bad->setFocus();
            bad->selectAll();
            return;
        }
    }
    accept();
}

bool TFormClearNew::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == EditFromIndex || watched == EditToIndex) && event->type() == QEvent::KeyPress) {
        auto* edit = static_cast<QLineEdit*>(watched);
        // Returning true consumes the key, so the line edit never sees it.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            BtnOk->click();
            return true;
        case Qt::Key_Escape:
            BtnCancel->click();
            return true;
        case Qt::Key_Up:
            StepIndex(edit, 1);
            return true;
        case Qt::Key_Down:
            StepIndex(edit, -1);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<ClearNewChoice> TFormClearNew::Ask(QWidget* parent, int entries) {
    TFormClearNew dialog(parent, entries);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // With the part radio checked, both numbers are within 1..entries here; with the all radio
    // they are read as typed.
    return ClearNewChoice{dialog.ClearAll(), dialog.FromIndex(), dialog.ToIndex()};
}

} // namespace pageloom
