// What the reader's file dialogs share: Windows-style filters ("text|patterns|...") and the
// folder they open in.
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

} // namespace pageloom
