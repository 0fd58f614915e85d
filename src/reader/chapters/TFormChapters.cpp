/*
 * Shows a book's chapter table in a dialog and lets the reader pick the rule that builds it,
 * reporting each pick as a ChapterChoice through onChoice. The owner calls ShowChoice to set the
 * combo box silently, ShowBuilding while a table is made, and ShowTable when it is ready.
 * ShowTable stores each entry's index in its tree item, and after the dialog is accepted
 * SelectedEntry reads that index back. A rule set, sections or Auto is reported as soon as it is
 * picked in the combo box. An expression is reported only after ApplyExpression has compiled it.
 */
#include "reader/chapters/TFormChapters.h"

#include "reader/chapters/HeadingMatcher.h"
#include "widgets/Placement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pageloom {
namespace {

// The combo box: Auto first, then the rule sets, then sections and the expression.
int SetsInCombo() {
    // The combo box holds Auto at index 0, then the N rule sets at 1..N, then sections at N+1 and
    // the expression at N+2. With 3 sets, sections is item 4 and the expression item 5.
    return static_cast<int>(ChapterRuleSets().size());
}
int SectionsItem() {
    return 1 + SetsInCombo();
}
int ExpressionItem() {
    return 2 + SetsInCombo();
}

// This mapping is the inverse of the one RuleChosen decodes, so a RuleSet choice for set k lands
// on item k + 1. The final return covers a kind value outside the enum.
int ComboItemOf(const ChapterChoice& choice) {
    switch (choice.kind) {
    case ChapterChoice::Kind::Auto:
        return 0;
    case ChapterChoice::Kind::RuleSet:
        return 1 + choice.ruleSet;
    case ChapterChoice::Kind::Sections:
        return SectionsItem();
    case ChapterChoice::Kind::Expression:
        return ExpressionItem();
    }
    return 0;
}

QPushButton* PlainButton(const QString& caption) {
    auto* button = new QPushButton(caption);
    // Enter belongs to the list (go to the chapter) and to the expression (apply it).
    button->setAutoDefault(false);
    return button;
}

} // namespace

// An expression error takes precedence over any count. Only Expression and RuleSet tables get
// their own message when empty; a Sections table always reports its count.
QString ChapterTableSummary(const ChapterTable& table) {
    if (!table.error.isEmpty())
        return "正则表达式有误：" + table.error;
    const auto count = static_cast<int>(table.entries.size());
    switch (table.madeBy.kind) {
    case ChapterChoice::Kind::Sections:
        return QStringLiteral("没有章节标题，按长度分为 %1 节。").arg(count);
    case ChapterChoice::Kind::Expression:
        if (count == 0)
            return "没有与表达式相符的标题行。";
        break;
    case ChapterChoice::Kind::RuleSet:
        if (count == 0)
            return QStringLiteral("没有“%1”形式的标题行。")
                .arg(ChapterRuleSets()[table.madeBy.ruleSet].caption);
        break;
    case ChapterChoice::Kind::Auto:
        break;
    }
    // Volumes are entries too, so the chapter count subtracts them. For example, 12 entries of
    // which 2 are volumes read "共 10 章，2 卷".
    const auto volumes = std::count_if(table.entries.begin(), table.entries.end(),
                                       [](const ChapterEntry& entry) { return entry.volume; });
    QString text = QStringLiteral("共 %1 章").arg(count - volumes);
    if (volumes > 0)
        text += QStringLiteral("，%1 卷").arg(volumes);
    if (table.madeBy.kind == ChapterChoice::Kind::RuleSet)
        text += QStringLiteral("（%1）").arg(ChapterRuleSets()[table.madeBy.ruleSet].caption);
    return text + "。";
}

// The widgets are made in the initializer list and become the dialog's children when the layout
// below, installed on this, takes them.
TFormChapters::TFormChapters(QWidget* parent)
    : QDialog(parent), TreeChapters(new QTreeWidget), ComboRules(new QComboBox),
      EditExpression(new QLineEdit), BtnApply(PlainButton("应用(&A)")),
      BtnGo(PlainButton("转到(&G)")), LabelState(new QLabel) {
    setWindowTitle("章节目录");
    TreeChapters->setHeaderHidden(true);
    TreeChapters->setUniformRowHeights(true);
    TreeChapters->setMinimumSize(360, 420);

    ComboRules->addItem("自动选择");
    for (const ChapterRuleSet& set : ChapterRuleSets())
        ComboRules->addItem(set.caption);
    ComboRules->addItem("按长度分节");
    ComboRules->addItem("自定义正则表达式");
    EditExpression->setPlaceholderText("例如 ^第.+章");
    // The field and its button stay disabled until RuleChosen sees the expression item chosen.
    EditExpression->setEnabled(false);
    BtnApply->setEnabled(false);
    auto* ruleLabel = new QLabel("标题规则(&R):");
    ruleLabel->setBuddy(ComboRules);

    // No button box: it would make "转到" the default button, which Enter in the expression
    // would press.
    QPushButton* close = PlainButton("关闭");
    auto* keys = new QLabel("[ 上一章　] 下一章");

    auto* ruleRow = new QHBoxLayout;
    ruleRow->addWidget(ruleLabel);
    ruleRow->addWidget(ComboRules, 1);
    auto* expressionRow = new QHBoxLayout;
    expressionRow->addWidget(EditExpression, 1);
    expressionRow->addWidget(BtnApply);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(keys, 1);
    bottom->addWidget(BtnGo);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeChapters, 1);
    layout->addWidget(LabelState);
    layout->addLayout(ruleRow);
    layout->addLayout(expressionRow);
    layout->addLayout(bottom);

    // itemActivated fires on Enter or a double click. The caller learns which entry was chosen
    // through SelectedEntry once exec returns.
    connect(TreeChapters, &QTreeWidget::itemActivated, this, [this] { accept(); });
    // Go is also disabled without a selection, but this check keeps the dialog from closing with
    // no entry chosen.
    connect(BtnGo, &QPushButton::clicked, this, [this] {
        if (SelectedEntry() >= 0)
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // This signal also fires from ShowChoice's setCurrentIndex, so RuleChosen has to tell the two
    // sources apart.
    connect(ComboRules, &QComboBox::currentIndexChanged, this,
            [this](int index) { RuleChosen(index); });
    connect(EditExpression, &QLineEdit::returnPressed, this, [this] { ApplyExpression(); });
    connect(BtnApply, &QPushButton::clicked, this, [this] { ApplyExpression(); });
}

// The dialog is centred and the focus put on the list each time it opens, so the arrow keys and
// Enter reach the chapters first.
void TFormChapters::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    TreeChapters->setFocus();
    QDialog::showEvent(event);
}

// The flag brackets setCurrentIndex so that the currentIndexChanged it may emit updates the
// widgets without reporting the rule back through onChoice.
void TFormChapters::ShowChoice(const ChapterChoice& choice) {
    showingChoice_ = true;
    ComboRules->setCurrentIndex(ComboItemOf(choice));
    EditExpression->setText(choice.expression);
    showingChoice_ = false;
}

// The field and Apply button are enabled before the flag check, so they match the combo box even
// when ShowChoice set it. Picking the expression item reports nothing until the expression is
// applied.
void TFormChapters::RuleChosen(int index) {
    const bool expression = index == ExpressionItem();
    EditExpression->setEnabled(expression);
    BtnApply->setEnabled(expression);
    if (showingChoice_)
        return;
    if (expression) {
        EditExpression->setFocus();
        return;
    }
    // A default choice is Auto, which is what index 0 needs. Index k from 1 to N stands for rule
    // set k - 1.
    ChapterChoice choice;
    if (index == SectionsItem())
        choice = ChapterChoice::OfSections();
    else if (index > 0)
        choice = ChapterChoice::OfSet(index - 1);
    if (onChoice)
        onChoice(choice);
}

// A throwaway HeadingMatcher compiles the text first, so an empty or invalid expression never
// reaches onChoice. Instead, its message lands in the status label.
void TFormChapters::ApplyExpression() {
    const QString text = EditExpression->text();
    if (text.isEmpty())
        return ShowError("请输入正则表达式。");
    if (const HeadingMatcher matcher(text); !matcher.IsValid())
        return ShowError("正则表达式有误：" + matcher.ErrorText());
    if (onChoice)
        onChoice(ChapterChoice::OfExpression(text));
}

void TFormChapters::ShowError(const QString& text) {
    LabelState->setText(text);
    EditExpression->setFocus();
}

// Go stays disabled until ShowTable finds an entry to select.
void TFormChapters::ShowBuilding() {
    TreeChapters->clear();
    LabelState->setText("正在查找章节……");
    BtnGo->setEnabled(false);
}

void TFormChapters::ShowTable(const ChapterTable& table, int current) {
    TreeChapters->clear();
    QList<QTreeWidgetItem*> top;
    QTreeWidgetItem* volume = nullptr;
    QTreeWidgetItem* selected = nullptr;
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const ChapterEntry& entry = table.entries[i];
        QTreeWidgetItem* item = entry.volume || !volume
                                    ? new QTreeWidgetItem(QStringList{entry.title})
                                    : new QTreeWidgetItem(volume, QStringList{entry.title});
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        if (entry.volume) {
            volume = item;
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        }
        // Children are attached by their constructor above, so only parentless items are collected
        // here.
        if (entry.volume || item->parent() == nullptr)
            top.push_back(item);
        // A current index that matches no entry leaves nothing selected, and Go stays disabled.
        if (static_cast<int>(i) == current || (!selected && current < 0))
            selected = item;
    }
    TreeChapters->addTopLevelItems(top);
    TreeChapters->expandAll();
    if (selected) {
        TreeChapters->setCurrentItem(selected);
        TreeChapters->scrollToItem(selected, QAbstractItemView::PositionAtCenter);
    }
    LabelState->setText(ChapterTableSummary(table));
    BtnGo->setEnabled(selected != nullptr);
}

// The item's UserRole data holds the entry index that ShowTable stored.
int TFormChapters::SelectedEntry() const {
    const QTreeWidgetItem* item = TreeChapters->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

} // namespace pageloom
