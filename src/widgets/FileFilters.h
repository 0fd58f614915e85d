// The programs' file dialogs: Windows-style filters ("text|patterns|...") and the picture
// chooser.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace pageloom {

// A Windows filter ("text|patterns|text|patterns") as Qt name filters. Patterns match as they
// do on Windows: in any letter case, and "*.*" matches every file.
QStringList NameFilters(const QString& windowsFilter);

// The picture-open dialog "打开图片文件" over every picture type the programs show, opening
// at `start` (a file or a folder). The chosen file, or an empty text when cancelled.
QString ChoosePictureFile(QWidget* parent, const QString& start);

} // namespace pageloom
