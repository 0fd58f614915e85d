// What every program of the reader's family sets up before its first window: its names, Qt's
// own dialogs in Chinese, and the faces of this machine standing in for "宋体" and the other
// Windows face names (FontStandIns). The programs'
// mains and the window tests call it alike.
#pragma once

#include <QString>

namespace pageloom {

// Call once, after the QApplication exists. `displayName` is the title the program shows
// ("青灯书屋").
void SetUpApplication(const QString& displayName);

} // namespace pageloom
