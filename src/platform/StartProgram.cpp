#include "platform/StartProgram.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace pageloom {

bool StartDetached(const std::string& program, const std::vector<std::string>& args) {
    QString path = QString::fromStdString(program);
    if (!path.contains(QLatin1Char('/')))
        path = QStandardPaths::findExecutable(path);
    if (path.isEmpty())
        return false;
    QStringList arguments;
    arguments.reserve(static_cast<qsizetype>(args.size()));
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace pageloom
