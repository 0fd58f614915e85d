// The add/modify dialog "添加/修改 小说" (TForm2): a slot's book name and path. It lives as long
// as the shelf and is only shown and hidden, never modal.
#pragma once

#include "core/ports/Clock.h"
#include "shelf/engine/ShelfLists.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLineEdit;
class QPushButton;

namespace pageloom::shelf {

class TForm2 : public QDialog {
public:
    // Confirming hands the slot, the name and the path (GBK) to the shelf.
    using Confirm = std::function<void(int slot, const std::string& name, const std::string& path)>;

    // `books` is the shelf's book list, read when the fields are filled; it and `clock` must
    // outlive the dialog.
    TForm2(QWidget* owner, Clock& clock, const LineList& books, Confirm confirm);

    // "添/改" of slot `slot` (1..ShelfSlots), the only way the dialog is shown: shows the dialog,
    // empties both fields and aims it at the slot. Only a dialog that was hidden fills them from
    // the book list, a moment later (Timer1): shown again while open it keeps them empty and now
    // works on the new slot.
    void Open(int slot);

    QLineEdit* Edit1;     // the name
    QLineEdit* Edit2;     // the path
    QLineEdit* Edit3;     // the target slot, hidden
    QPushButton* Button1; // "确定"
    QPushButton* BrowseButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Timer1Timer();
    void Button1Click();
    void BrowseClick();

    const LineList& books_;
    Confirm confirm_;
    std::unique_ptr<Timer> Timer1;
};

} // namespace pageloom::shelf
