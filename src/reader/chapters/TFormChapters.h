// The table of contents window "章节目录": the volumes and chapters of the book (chapters nested
// under their volume), the entry being read selected. Enter or a double click on an entry, or
// "转到", closes it with that entry chosen. The rule the chapters are found by can be changed
// here for this book: a rule set, sections by length, or an expression of the reader's own.
#pragma once

#include "reader/chapters/ChapterFinder.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace pageloom {

class TFormChapters : public QDialog {
    Q_OBJECT

public:
    explicit TFormChapters(QWidget* parent);

    QTreeWidget* TreeChapters;
    QComboBox* ComboRules; // 自动选择, each rule set, 按长度分节, 自定义正则表达式
    QLineEdit* EditExpression; // the reader's expression, used once applied
    QPushButton* BtnApply;     // applies the expression
    QPushButton* BtnGo;        // "转到"
    QLabel* LabelState;        // what the list holds, or why it is empty

    // Called with the rule the reader chose; the window then shows the list being made.
    std::function<void(const ChapterChoice&)> onChoice;

    // Shows the rule chosen for the book, without calling onChoice.
    void ShowChoice(const ChapterChoice& choice);
    // The chapters are being found.
    void ShowBuilding();
    // Shows `table` with entry `current` selected (-1: the first).
    void ShowTable(const ChapterTable& table, int current);
    // The entry of the selected item, or -1.
    int SelectedEntry() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RuleChosen(int index);
    void ApplyExpression();
    void ShowError(const QString& text);

    bool showingChoice_ = false;
};

// The list's summary of a table: how many chapters and volumes, and by which rule.
QString ChapterTableSummary(const ChapterTable& table);

} // namespace pageloom
