// The programs' message boxes, with their titles and button texts, and the one way file errors
// are shown. Each box is modal and returns when it is closed.
//
// The texts carry names from outside (paths, book names, what a server sent), so a box shows
// its text as plain text, never as markup, and bounds what it lays out: a line wider than
// about three lines of the box is cut in the middle, its start and its end kept around "…",
// and a text of more lines than a box holds keeps its first and its last lines around a line
// "…". A box so stays within the screen and shows at once, whatever the text; the whole text
// of a box that was cut goes to standard error.
#pragma once

#include "core/files/FileError.h"

#include <QString>

class QWidget;

namespace pageloom {

// Information titled "提示" (or `title`) with "确定".
void ShowInfo(QWidget* parent, const QString& text, const QString& title = "提示");
// "警告" with "确定".
void ShowWarning(QWidget* parent, const QString& text);
// A question titled "询问" (or `title`) with "确定" and "取消"; true on "确定".
bool AskOkCancel(QWidget* parent, const QString& text, const QString& title = "询问");

// A file error in its box: a failure as a warning, a file too large as information.
void ShowFileError(QWidget* parent, const FileError& error);
// The errors of one command, one box after the other.
void ShowFileErrors(QWidget* parent, const FileErrors& errors);

// True while a modal dialog or message box of the program is open; timers and the tray
// icon do nothing then.
bool ModalDialogOpen();

} // namespace pageloom
