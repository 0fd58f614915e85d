// The bookshelf window (TForm1): fifteen slots, each a cover, a name, "添/改" and "阅读", and
// "初始化书籍信息" to empty the shelf.
#pragma once

#include "core/ports/Clock.h"
#include "shelf/app/ShelfOptions.h"
#include "shelf/app/TForm2.h"
#include "shelf/app/TForm3.h"
#include "shelf/engine/ShelfFiles.h"
#include "widgets/ClickArea.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace pageloom::shelf {

class TForm1 : public QWidget {
public:
    // Makes the list files on a first start and reads the book list; what cannot be read is
    // reported once the window shows. `clock` must outlive the window.
    TForm1(Clock& clock, const ShelfOptions& options);

    // Each slot's cover and buttons carry accessible names of the slot's number and book
    // ("封面 3：书名", "阅读 3：书名", "… 3：空" without a name); the cover is a button to
    // assistive technology, whose press changes the picture.
    struct Slot {
        ClickArea* Image;        // Image1..Image15: the cover; a double click changes it
        QLabel* Label;           // Label1..Label15: the name, as plain text
        QPushButton* EditButton; // Button1..Button15: "添/改"
        QPushButton* ReadButton; // Button16..Button30: "阅读"
    };
    // Slot n is Slots[n - 1].
    std::array<Slot, ShelfSlots> Slots;
    QPushButton* Button31; // "初始化书籍信息"
    TForm2* Form2;
    TForm3* Form3;

    // "添/改", "阅读" and "初始化书籍信息".
    void OpenBookDialog(int slot);
    void ReadBook(int slot);
    void Button31Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateSlot(int slot);
    // The accessible names of slot `slot` from the book list.
    void NameSlot(int slot);
    // Start steps: the book list and the names; then, once shown, the covers.
    void FormCreate();
    void FormShow();
    void ShowCover(int slot, const QPixmap& picture);
    // The add/modify dialog was confirmed.
    void BookConfirmed(int slot, const std::string& name, const std::string& path);

    ShelfOptions options_;
    ShelfFiles files_;
    LineList books_;
    FileErrors createErrors_; // shown when the window first shows
    bool shown_ = false;
};

} // namespace pageloom::shelf
