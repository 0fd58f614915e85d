/*
 * Builds the update dialog in code at fixed positions. Each time it is shown it is centred, reset
 * to the "nothing found" look and starts a server query whose answer may switch it to the "found"
 * look. The buttons write the remind flag through UpdateFiles; "立即升级" also writes the download
 * address, starts the outside program and closes the book. However the dialog ends, the book is
 * brought back.
 */
#include "reader/update/TForm1.h"

#include "widgets/GbkText.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pageloom::reader {
namespace {

QLabel* PlainLabel(const QString& text, QWidget* parent, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    // Each label is 18 pixels high at the given place and width.
    label->setTextFormat(Qt::PlainText); // the server's texts are shown as they are
    label->setGeometry(x, y, width, 18);
    return label;
}

} // namespace

TForm1::TForm1(BookWindow& window, const UpdateFiles& files, UpdateServices services)
    : QDialog(window.Widget()), LabelTitle(PlainLabel("", this, 10, 10, 264)),
      LabelCurrent(PlainLabel(QString("当前版本：") + ReaderVersion, this, 10, 34, 110)),
      LabelLatest(PlainLabel("最新版本：检测中......", this, 124, 34, 150)),
      LabelAddress(PlainLabel("下载地址：", this, 10, 58, 64)), EditAddress(new QLineEdit(this)),
      Button1(new QPushButton("立即升级", this)), Button2(new QPushButton("下次再说", this)),
      Button3(new QPushButton("不再提醒", this)), Button4(new QPushButton("确定", this)),
      LabelLink(new QLabel(this)), window_(window), files_(files), services_(std::move(services)),
      query_(*services_.client, services_.updateServer) {
    setWindowTitle("软件升级");
    setFixedSize(284, 139);
    EditAddress->setReadOnly(true);
    EditAddress->setGeometry(74, 55, 200, 22);
    Button1->setGeometry(10, 86, 82, 25);
    Button2->setGeometry(101, 86, 82, 25);
    Button3->setGeometry(192, 86, 82, 25);
    // Button4 shares Button3's place; ShowFound shows exactly one of the two.
    Button4->setGeometry(192, 86, 82, 25);
    LabelLink->setText("<a href=\"site\" style=\"color:#0000ff\">点此手动下载更新</a>");
    LabelLink->setGeometry(10, 117, 150, 18);
    LabelLink->setCursor(Qt::PointingHandCursor);
    // The link's href is never read; any activation opens the site from the services.
    connect(LabelLink, &QLabel::linkActivated, this,
            [this] { services_.openAddress(services_.webSite); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { WriteFlagAndClose(RemindFlag); });
    connect(Button3, &QPushButton::clicked, this, [this] { WriteFlagAndClose(NeverRemindFlag); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);
}

void TForm1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
    FormShow();
}

// Each showing starts from "nothing found"; what the server says comes when it answers.
void TForm1::FormShow() {
    LabelTitle->setText("未发现最新版本青灯书屋");
    EditAddress->setText("正在获取下载地址......");
    ShowFound(false);
    // The callback may arrive after showing, and it fills in the found look.
    query_.Start([this](const UpdateOutcome& outcome) { ShowOutcome(outcome); });
}

void TForm1::ShowOutcome(const UpdateOutcome& outcome) {
    // On failure a warning is shown and the "nothing found" look stays.
    if (outcome.kind == UpdateOutcome::Kind::Failed) {
        ShowWarning(this, QString::fromStdString(outcome.error));
        return;
    }
    if (outcome.kind != UpdateOutcome::Kind::NewVersion)
        return;
    // The raw address is kept for writing to the file; only the text shown is converted with
    // FromGbk.
    address_ = outcome.address;
    LabelTitle->setText("发现 青灯书屋 最新版本！");
    LabelLatest->setText("最新版本：" + FromGbk(outcome.version) + "         ");
    EditAddress->setText(FromGbk(outcome.address));
    // Moves the cursor to the start so a long address shows its beginning.
    EditAddress->setCursorPosition(0);
    ShowFound(true);
}

void TForm1::ShowFound(bool found) {
    const std::initializer_list<QWidget*> news{LabelCurrent, LabelLatest, LabelAddress, EditAddress,
                                               Button1,      Button2,     Button3};
    for (QWidget* widget : news)
        widget->setVisible(found);
    Button4->setVisible(!found);
}

// The outside program reads the address and the reader makes way for it.
void TForm1::Button1Click() {
    // The flag is written first and the address only after it succeeds; the first failure is
    // reported and the program is not started.
    FileStatus written = files_.WriteFlag(RemindFlag);
    if (written)
        written = files_.WriteAddress(address_);
    if (!written) {
        ShowFileError(this, written.error());
        return;
    }
    services_.startProgram(services_.appDir + "/update/upd", {});
    window_.Widget()->close();
}

void TForm1::WriteFlagAndClose(const char* flag) {
    if (const FileStatus written = files_.WriteFlag(flag); !written) {
        ShowFileError(this, written.error());
        return;
    }
    close();
}

void TForm1::done(int result) {
    QDialog::done(result);
    window_.ShowMainForm();
}

} // namespace pageloom::reader
