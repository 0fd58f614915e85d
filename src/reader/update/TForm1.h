// The update dialog "软件升级" (TForm1 of the reader): asks the update server for the latest
// version each time it shows and, when it is not this release, offers to upgrade now, later or
// never. Created with the book and only shown and closed, never modal.
#pragma once

#include "core/ports/HttpClient.h"
#include "platform/StartProgram.h"
#include "reader/engine/update/UpdateFiles.h"
#include "reader/engine/update/UpdateQuery.h"
#include "reader/window/BookWindow.h"
#include "widgets/OpenAddress.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pageloom {

struct UpdateServices {
    std::string appDir;                 // where "update/upd" is
    std::string webSite;                // the link's address
    std::unique_ptr<HttpClient> client; // talks to the update server, for the dialog's life
    std::string updateServer;           // its address, for messages
    ProgramStarter startProgram;
    AddressOpener openAddress;
};

namespace reader {

class TForm1 : public QDialog {
public:
    // `window` and `files` must outlive the dialog.
    TForm1(BookWindow& window, const UpdateFiles& files, UpdateServices services);

    QLabel* LabelTitle; // "未发现最新版本青灯书屋" / "发现 青灯书屋 最新版本！"
    QLabel* LabelCurrent;   // "当前版本：V2.2"
    QLabel* LabelLatest;    // "最新版本：..."
    QLabel* LabelAddress;   // "下载地址："
    QLineEdit* EditAddress; // the download address, read-only
    QPushButton* Button1;   // "立即升级"
    QPushButton* Button2;   // "下次再说"
    QPushButton* Button3;   // "不再提醒"
    QPushButton* Button4;   // "确定"
    QLabel* LabelLink;      // "点此手动下载更新"

protected:
    void showEvent(QShowEvent* event) override;
    // However the dialog closes, the book shows again.
    void done(int result) override;

private:
    void FormShow();
    void ShowOutcome(const UpdateOutcome& outcome);
    // The look of a new version found, or of none.
    void ShowFound(bool found);
    void Button1Click();
    // Writes the flag, then closes; a flag that cannot be written is reported and nothing
    // more is done.
    void WriteFlagAndClose(const char* flag);

    BookWindow& window_;
    const UpdateFiles& files_;
    UpdateServices services_;
    UpdateQuery query_;
    std::string address_; // the download address exactly as received
};

} // namespace reader
} // namespace pageloom
