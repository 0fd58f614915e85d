// The dialog "清除最新文件": clear the whole recent-file list or a range of it given by two
// 1-based numbers. The dialog only collects the choice; the caller orders the range and
// removes the entries.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <optional>

namespace pageloom {

struct ClearNewChoice {
    bool all = false;
    int from = 1; // 1-based, as typed (from may exceed to)
    int to = 1;
};

class TFormClearNew : public QDialog {
    Q_OBJECT

public:
    // entries is the number of recent files the range may name.
    TFormClearNew(QWidget* parent, int entries);

    bool ClearAll() const;
    int FromIndex() const;
    int ToIndex() const;

    // Shows the dialog modally; the choice on OK.
    static std::optional<ClearNewChoice> Ask(QWidget* parent, int entries);

    QRadioButton* RadioBtnClearPart;
    QRadioButton* RadioBtnClearAll;
    QLabel* LabelFromIndex;
    QLineEdit* EditFromIndex;
    QToolButton* BtnFromNext;
    QToolButton* BtnFromPrev;
    QLabel* LabelToIndex;
    QLineEdit* EditToIndex;
    QToolButton* BtnToNext;
    QToolButton* BtnToPrev;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RadioBtnClick();
    // Adds delta to the number in the edit (a non-number counts as 0), clamped to 1..entries.
    void StepIndex(QLineEdit* edit, int delta);
    // Brings the edit's number into 1..entries; false (text set to "1") for a non-number.
    bool CheckIndex(QLineEdit* edit);
    void BtnOkClick();

    int entries_;
};

} // namespace pageloom
