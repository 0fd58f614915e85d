/*
 * Changes one slot's cover path. Open reads the cover list into covers_, puts the slot's line in
 * Edit1 and the slot number in the hidden Edit2, then shows the dialog. Button1Click writes a copy
 * of covers_ with that one line replaced and leaves the cover shown on the shelf as it is.
 */
#include "shelf/app/TForm3.h"

#include "shelf/app/StorablePath.h"
#include "widgets/FileFilters.h"
#include "widgets/GbkText.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pageloom::shelf {

TForm3::TForm3(QWidget* owner, const ShelfFiles& files)
    : QDialog(owner), Edit1(new QLineEdit(this)), Edit2(new QLineEdit(this)),
      Button1(new QPushButton("确定", this)), BrowseButton(new QPushButton("浏览", this)),
      files_(files) {
    setWindowTitle("更换图片");
    setFixedSize(372, 128);
    auto* pathLabel = new QLabel("图片地址：", this);
    pathLabel->setGeometry(10, 16, 70, 20);
    Edit1->setGeometry(80, 14, 226, 22);
    BrowseButton->setGeometry(312, 13, 49, 24);
    auto* note = new QLabel("注：还原初始图片请留空。图片更换后，重启程序生效。", this);
    note->setGeometry(10, 48, 352, 20);
    Edit2->hide();
    Button1->setGeometry(205, 92, 75, 25);
    Button1->setDefault(true);
    auto* cancel = new QPushButton("取消", this);
    cancel->setGeometry(286, 92, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        const QString chosen = ChoosePictureFile(this, Edit1->text());
        // An empty choice, as from a cancelled picker, keeps the path already typed.
        if (!chosen.isEmpty())
            Edit1->setText(chosen);
    });
}

void TForm3::Open(int slot) {
    FileResult<LineList> covers = files_.LoadCovers();
    if (!covers) {
        // The error box goes to the shelf window, since this dialog is not shown.
        ShowFileError(parentWidget(), covers.error());
        return;
    }
    covers_ = covers.value();
    Edit1->setText(FromGbk(covers_.Line(CoverLine(slot))));
    Edit2->setText(QString::number(slot));
    show();
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOn(this, parentWidget());
}

void TForm3::Button1Click() {
    const std::optional<std::string> path = StorablePath(this, Edit1->text());
    if (!path)
        return;
    LineList covers = covers_;
    // SetLine pads a short list with empty lines, and SaveCovers writes all 30 positions, so the
    // file always gets the full layout.
    covers.SetLine(CoverLine(Edit2->text().toInt()), *path);
    if (const FileStatus saved = files_.SaveCovers(covers); !saved) {
        ShowFileError(this, saved.error());
        // A failed save keeps the dialog open with the path still in Edit1, so it can be tried
        // again.
        return;
    }
    ShowInfo(this, "更换成功。重启程序后生效");
    close();
}

} // namespace pageloom::shelf
