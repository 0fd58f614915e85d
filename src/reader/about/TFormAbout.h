// The About box "关于 青灯书屋": the title, the version, the studio's link and the machine's
// memory. Double-clicking the icon opens the hidden game; the button "合作者(&A)", below the
// visible area, is reached only by Alt+A or Tab and closes the box with the retry result.
#pragma once

#include "platform/SystemMemory.h"
#include "widgets/OpenAddress.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace pageloom {

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    // The result of "合作者(&A)": the credits are to be shown.
    static constexpr int RetryResult = 2;

    // `studio` is the link's address; `showGame` shows the hidden game; `memory` asks the
    // system (tests give figures of their own).
    TFormAbout(QWidget* owner, std::string studio, AddressOpener openAddress,
               std::function<void()> showGame,
               std::function<PhysicalMemory()> memory = ReadPhysicalMemory);

    QLabel* Image1;
    QLabel* LabeliLikeWWW; // "竹溪坊"
    QLabel* LabelMemst;    // total physical memory
    QLabel* LabelMemleft;  // available physical memory
    QPushButton* BtnOk;
    QPushButton* BtnMoreName; // "合作者(&A)"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();

    std::string studio_;
    AddressOpener openAddress_;
    std::function<void()> showGame_;
    std::function<PhysicalMemory()> memory_;
};

} // namespace pageloom
