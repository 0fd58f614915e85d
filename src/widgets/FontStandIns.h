// The Windows face names the settings, the themes and the programs' own windows carry ("宋体",
// "黑体", "楷体" ...), and the faces of this machine drawn for them. The names stay what the
// settings hold; Qt draws the first stand-in of a name's list that is installed.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace pageloom {

// The faces drawn for `windowsName`, best first: for the Song names ("宋体", "新宋体", "仿宋",
// "SimSun" ...) Noto Serif CJK SC, AR PL UMing CN, then the serif face fontconfig offers for
// Simplified Chinese; for the Hei names ("黑体", "微软雅黑" ...) Noto Sans CJK SC, fontconfig's
// sans-serif face for Simplified Chinese, then the Song list; for the Kai names ("楷体", "隶书"
// ...) AR PL UKai CN, then the Song list. Empty for any other name, which Qt looks up as it is.
QStringList FontStandIns(const QString& windowsName);

// Makes Qt draw every Windows name with its stand-ins (QFont::insertSubstitutions). Call once,
// after the QApplication exists and before the first font is used.
void InstallFontStandIns();

// The family Qt draws `font` with: the face itself when it is installed, else its first
// installed stand-in.
QString DrawnFamily(const QFont& font);

} // namespace pageloom
