// The credits "合作者简介": who added what, in a grid whose e-mail cells open the desktop's
// mail program. Typing never changes a cell.
#pragma once

#include "widgets/OpenAddress.h"

#include <QDialog>

class QTableWidget;

namespace pageloom {

class TFormMoreName : public QDialog {
    Q_OBJECT

public:
    TFormMoreName(QWidget* owner, AddressOpener openAddress);

    QTableWidget* AuthorInfo;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    // The e-mail column of the contributors' rows is a link.
    static bool IsMailCell(int row, int column);

    AddressOpener openAddress_;
};

} // namespace pageloom
