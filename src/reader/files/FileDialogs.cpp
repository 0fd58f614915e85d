/*
 * Holds the open dialog's filter in "text|patterns" form and derives the dialogs' start folder
 * from the current file name.
 */
#include "reader/files/FileDialogs.h"

#include <QFileInfo>

namespace pageloom {

const char OpenFilter[] =
    "所有小说文件|*.txt;*.htm;*.html;*.rtf;*.ini;*.Zip;*.gb;*.blf;*.ldf;*.ldfz|文本文件(*.txt)|*."
    "txt|LDF文件(*.ldf)|*.ldf|LDFZ文件(*.ldfz)|*.ldfz|HTML文件(*.htm, "
    "*.html)|*.htm;*.html|RTF文件(*"
    ".rtf)|*.rtf|INI文件(*.ini)|*.ini|Zip文件(*.Zip)|*.Zip|GB文件(*.gb)|*.gb|书库文件(*.blf)|*.blf|"
    "所有文件(*.*)|*";

QString DialogFolder(const std::string& CurFileName) {
    // Everything from the first '|' on is cut, so "a/b.zip|x.txt" gives the folder holding
    // "a/b.zip".
    const std::string path = CurFileName.substr(0, CurFileName.find('|'));
    return QFileInfo(QString::fromStdString(path)).absolutePath();
}

} // namespace pageloom
