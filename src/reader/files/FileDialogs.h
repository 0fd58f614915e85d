// What the reader's file dialogs share: the open dialog's filter and the folder they open in.
#pragma once

#include <QString>

#include <string>

namespace pageloom {

// The open dialog's filter: every file type the reader opens, then each on its own.
extern const char OpenFilter[];

// The folder of the document on show (of its archive for an archive entry reference), for
// the dialogs to open in.
QString DialogFolder(const std::string& CurFileName);

} // namespace pageloom
