#include "reader/files/FileDialogs.h"

#include <QFileInfo>

namespace pageloom {

const char OpenFilter[] =
    "所有小说文件|*.txt;*.htm;*.html;*.rtf;*.ini;*.Zip;*.gb;*.blf;*.ldf;*.ldfz|文本文件(*.txt)|*."
    "txt|LDF文件(*.ldf)|*.ldf|LDFZ文件(*.ldfz)|*.ldfz|HTML文件(*.htm, "
    "*.html)|*.htm;*.html|RTF文件(*"
    ".rtf)|*.rtf|INI文件(*.ini)|*.ini|Zip文件(*.Zip)|*.Zip|GB文件(*.gb)|*.gb|书库文件(*.blf)|*.blf|"
    "所有文件(*.*)|*";

QStringList NameFilters(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';')) {
            patterns << pattern.toLower();
            if (pattern.toUpper() != pattern.toLower())
                patterns << pattern.toUpper();
        }
        patterns.removeDuplicates();
        filters << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

QString DialogFolder(const std::string& CurFileName) {
    const std::string path = CurFileName.substr(0, CurFileName.find('|'));
    return QFileInfo(QString::fromStdString(path)).absolutePath();
}

} // namespace pageloom
