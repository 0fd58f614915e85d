// The reader's file dialogs: Windows-style filters ("text|patterns|..."), the folder they
// open in, and the save dialog with the reader's titles and default extensions.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

class QWidget;

namespace pageloom {

// The open dialog's filter: every file type the reader opens, then each on its own.
extern const char OpenFilter[];

// A Windows filter ("text|patterns|text|patterns") as Qt name filters. Patterns match in
// any letter case, as they do on Windows.
QStringList NameFilters(const QString& windowsFilter);

// The folder of the document on show (of its archive for an archive entry reference), for
// the dialogs to open in.
QString DialogFolder(const std::string& CurFileName);

// A save dialog with a title, a Windows filter and a default extension; the chosen file, or
// empty on Cancel.
QString AskSaveName(QWidget* parent, const QString& title, const QString& filter,
                    const QString& suffix, const QString& folder);

} // namespace pageloom
