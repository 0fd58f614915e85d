// The change-picture dialog "更换图片" (TForm3): a slot's cover picture. It lives as long as
// the shelf and is only shown and hidden, never modal.
#pragma once

#include "shelf/engine/ShelfFiles.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pageloom::shelf {

class TForm3 : public QDialog {
public:
    // `files` must outlive the dialog.
    TForm3(QWidget* owner, const ShelfFiles& files);

    // A double click on slot `slot`'s cover (1..ShelfSlots): reads the cover list afresh and
    // shows the slot's cover path; a list that cannot be read is reported and nothing shown.
    void Open(int slot);

    QLineEdit* Edit1;     // the picture's path; empty restores the built-in cover
    QLineEdit* Edit2;     // the target slot, hidden
    QPushButton* Button1; // "确定"
    QPushButton* BrowseButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Writes the cover list read at Open with the slot's line replaced; the cover on the
    // shelf changes at the next start.
    void Button1Click();

    const ShelfFiles& files_;
    LineList covers_; // as read at Open
};

} // namespace pageloom::shelf
