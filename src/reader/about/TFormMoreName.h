// The credits "合作者简介": who added what, in a grid whose e-mail cells open the desktop's
// mail program. Typing never changes a cell. Each column is as wide as its widest text and each
// row as high as its text (the columns 70, 139, 146 and 129 and the rows 17 pixels at least),
// and the dialog shows the whole grid without scrolling.
#pragma once

#include "widgets/OpenAddress.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace pageloom {

class TFormMoreName : public QDialog {
    Q_OBJECT

public:
    TFormMoreName(QWidget* owner, AddressOpener openAddress);

    QTableWidget* AuthorInfo;

    // Shown: the cells filled and the grid and the dialog sized to them first.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the cells.
    void FormShow();
    // Sizes the columns, the rows, the grid and the dialog to the cells' text.
    void FitToText();
    // The e-mail column of the contributors' rows is a link.
    static bool IsMailCell(int row, int column);

    QPushButton* ok_; // "确定", centred below the grid
    AddressOpener openAddress_;
};

} // namespace pageloom
