/*
 * Edits one slot's book name and path. Open aims the dialog at a slot through the hidden Edit3,
 * showEvent starts Timer1, and Timer1Timer then fills both fields from the shelf's books_ for that
 * slot. Confirming hands the slot, the GBK name and the storable path back through confirm_; the
 * dialog itself writes no file.
 */
#include "shelf/app/TForm2.h"

#include "shelf/app/StorablePath.h"
#include "widgets/FileFilters.h"
#include "widgets/GbkText.h"
#include "widgets/Placement.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pageloom::shelf {
namespace {

const char BookFilter[] = "支持的格式(*.ldf;*.txt)|*.ldf;*.txt|所有文件|*.*";

} // namespace

TForm2::TForm2(QWidget* owner, Clock& clock, const LineList& books, Confirm confirm)
    : QDialog(owner), Edit1(new QLineEdit(this)), Edit2(new QLineEdit(this)),
      Edit3(new QLineEdit(this)), Button1(new QPushButton("确定", this)),
      BrowseButton(new QPushButton("浏览", this)), books_(books), confirm_(std::move(confirm)),
      Timer1(clock.CreateTimer([this] { Timer1Timer(); })) {
    setWindowTitle("添加/修改 小说");
    setFixedSize(301, 130);
    auto* nameLabel = new QLabel("小说名：", this);
    nameLabel->setGeometry(10, 12, 60, 20);
    Edit1->setGeometry(70, 10, 220, 22);
    auto* hint = new QLabel("修改时，要删除请留空。", this);
    hint->setGeometry(70, 35, 220, 18);
    auto* pathLabel = new QLabel("路径：", this);
    pathLabel->setGeometry(10, 60, 60, 20);
    Edit2->setGeometry(70, 58, 166, 22);
    BrowseButton->setGeometry(241, 57, 49, 24);
    Edit3->hide();
    Button1->setGeometry(134, 96, 75, 25);
    Button1->setDefault(true);
    auto* cancel = new QPushButton("取消", this);
    cancel->setGeometry(215, 96, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseClick(); });
}

void TForm2::Open(int slot) {
    show();
    Edit1->clear();
    Edit2->clear();
    Edit3->setText(QString::number(slot));
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOn(this, parentWidget());
    // Open sets Edit3 only after show() returns, so the fill waits for the timer's tick, when
    // Edit3 already holds the new slot.
    Timer1->Start(std::chrono::milliseconds(1));
}

void TForm2::Timer1Timer() {
    // Stopped first so the fields are filled once per show.
    Timer1->Stop();
    const int slot = Edit3->text().toInt();
    Edit1->setText(FromGbk(books_.Line(NameLine(slot))));
    Edit2->setText(FromGbk(books_.Line(PathLine(slot))));
}

// An empty name empties the slot, so its path is never stored and need not be storable.
void TForm2::Button1Click() {
    const bool deleting = Edit1->text().isEmpty();
    const std::optional<std::string> path =
        deleting ? std::string() : StorablePath(this, Edit2->text());
    // Without a storable path the dialog stays open with its fields as typed.
    if (!path)
        return;
    // The slot is read before close(), and confirm_ runs after it, so any message box from the
    // shelf appears with the dialog already hidden.
    const int slot = Edit3->text().toInt();
    close();
    confirm_(slot, ToGbk(Edit1->text()), *path);
}

void TForm2::BrowseClick() {
    // The file dialog starts from whatever the path field holds; ExistingFile accepts only a file
    // that exists, and a cancel leaves the field unchanged.
    QFileDialog dialog(this, "打开", Edit2->text());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(BookFilter));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        Edit2->setText(dialog.selectedFiles().first());
}

} // namespace pageloom::shelf
