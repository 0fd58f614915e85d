#include "reader/files/TextDialogs.h"

#include "reader/files/FileDialogs.h"
#include "reader/files/PreviewText.h"
#include "widgets/FileFilters.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace pageloom {
namespace {

constexpr int PreviewWidth = 220;
constexpr int DialogWidth = 780;
constexpr int DialogHeight = 440;

} // namespace

TOpenTextDialog::TOpenTextDialog(QWidget* parent, const QString& title, const QString& filter)
    : QFileDialog(parent, title), TextPanel(new QWidget), CheckBoxBig5(new QCheckBox("&BIG5码")),
      MemoText(new QPlainTextEdit) {
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
    setNameFilters(NameFilters(filter));

    QFont font("宋体");
    font.setPointSize(9);
    TextPanel->setFont(font);
    TextPanel->setFixedWidth(PreviewWidth);
    MemoText->setReadOnly(true);
    MemoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* panel = new QVBoxLayout(TextPanel);
    panel->setContentsMargins(0, 4, 5, 0);
    panel->addWidget(MemoText, 1);
    panel->addWidget(CheckBoxBig5);

    // Qt's dialog lays its controls out in a grid: the preview takes a column of its own.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(TextPanel, 0, grid->columnCount(), grid->rowCount(), 1);
    resize(DialogWidth, DialogHeight);

    connect(this, &QFileDialog::currentChanged, this, &TOpenTextDialog::DoSelectionChange);
    connect(CheckBoxBig5, &QCheckBox::clicked, this, [this] { ShowPreview(); });
}

bool TOpenTextDialog::Execute(const QString& folder) {
    preview_ = {};
    MemoText->clear();
    CheckBoxBig5->setText("&BIG5码");
    setDirectory(folder);
    return exec() == QDialog::Accepted;
}

void TOpenTextDialog::DoSelectionChange(const QString& path) {
    preview_ = ReadPreviewText(path.toStdString());
    ShowPreview();
}

void TOpenTextDialog::ShowPreview() {
    MemoText->setPlainText(ShownPreview(preview_, CheckBoxBig5->isChecked()));
}

TSaveTextDialog::TSaveTextDialog(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& suffix)
    : TOpenTextDialog(parent, title, filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    setDefaultSuffix(suffix);
}

QString TSaveTextDialog::AskFileName(const QString& folder) {
    if (!Execute(folder) || selectedFiles().isEmpty())
        return {};
    return selectedFiles().first();
}

} // namespace pageloom
