// The search dialog "查找": the text to find with the texts searched before, and whether letter
// case counts. Made once and kept, so its text, history and check box stay between searches.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace pageloom {

class TFormSearch : public QDialog {
    Q_OBJECT

public:
    explicit TFormSearch(QWidget* parent);

    QComboBox* EditFindText; // "查找目标(&N):", the typed text over the history
    QCheckBox* CheckBoxCaps; // "区分大小写(&C)"
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Adds a new text to the history (a text differing only in ASCII letter case is there
    // already) and closes with OK.
    void BtnOkClick();
};

} // namespace pageloom
