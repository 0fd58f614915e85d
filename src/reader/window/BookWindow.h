// What the book's features may ask of the book window. TFormMain implements it; each feature
// gets it at creation and may keep it for the window's life.
#pragma once

#include "core/files/FileError.h"
#include "reader/engine/pages/BookLayout.h"
#include "reader/engine/session/ReaderSession.h"
#include "reader/engine/session/Settings.h"
#include "reader/window/ReaderOptions.h"

#include <QPoint>
#include <QWidget>

namespace pageloom {

class BookWindow {
public:
    virtual ~BookWindow() = default;

    // The book: the parent of dialogs, menus and message boxes.
    virtual QWidget* Widget() = 0;
    virtual ReaderSession& Session() = 0;
    virtual Settings& Options() = 0;
    // Where the pages, strips and buttons lie now.
    virtual const BookLayout& Layout() const = 0;

    // Brings the book to the front, showing it when hidden or minimised.
    virtual void ShowMainForm() = 0;
    // Every page change: the session turns, the book redraws.
    virtual void ChangeYe(int page) = 0;
    // Paginates again (fonts, page area or processing changed).
    virtual void Init_Page() = 0;
    // Shows the errors a command returned.
    virtual void ShowErrors(const FileErrors& errors) = 0;
    // Opens the book's menu at a global position: the main menu, or the editing menu while a
    // spread is edited.
    virtual void PopupMenuMain(QPoint at) = 0;
    // A spread began or stopped being edited: menus, keys, timers and the ribbon follow.
    virtual void EditModeChanged() = 0;
    // The apply step after the settings changed: brings the book in line, redoing only what
    // `flags` call for besides what every apply redoes.
    virtual void Init_Setup(const ApplyFlags& flags) = 0;
};

// Puts a widget of the book where the layout says.
inline void PlaceWidget(QWidget* widget, const Rect& r) {
    widget->setGeometry(r.left, r.top, r.width, r.height);
}

} // namespace pageloom
