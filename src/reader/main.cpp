// The reader `book`: the book window, or with --save the conversion tool.
#include "platform/FileTypes.h"
#include "platform/SettingsRegistry.h"
#include "platform/UserFolders.h"
#include "reader/ConvertCommand.h"
#include "reader/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include <iostream>

namespace {

// Any one of these arguments, wherever it stands, sends the whole start to the command-line tool.
bool IsConversion(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--save" || arg == "--help" || arg == "-h")
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace pageloom;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The conversion runs before any QApplication exists, so it needs no display.
    if (IsConversion(args))
        return RunCommandLine(args, std::cout, std::cerr);

    QApplication app(argc, argv);
    QApplication::setApplicationName("PageLoom");
    QApplication::setApplicationDisplayName("青灯书屋");
    // Qt's own dialogs (file dialogs, buttons) speak the reader's language.
    QTranslator qtTranslations;
    if (qtTranslations.load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);
    // "宋体" stays the setting's value; a Ming-style CJK font stands in for it.
    QFont::insertSubstitution("宋体", "AR PL UMing CN");

    const UserFolders folders = GetUserFolders();
    SettingsRegistry registry(SettingsFilePath(folders));
    ReaderOptions options;
    options.appDir = QApplication::applicationDirPath().toStdString();
    options.dataDir = folders.data;
    // With no temp folder the archive folder stays empty rather than becoming "/~YarrowZip".
    options.archiveTempDir = folders.temp.empty() ? "" : folders.temp + "/~YarrowZip";
    options.args = args;
    options.currentDir = QDir::currentPath().toStdString();
    const std::string program = QApplication::applicationFilePath().toStdString();
    // With PAGELOOM_HOME set, the data home sits under the user's data folder; otherwise
    // DefaultDataHome decides.
    const std::string dataHome =
        qEnvironmentVariableIsSet("PAGELOOM_HOME") ? folders.data + "/share" : DefaultDataHome();
    // Registration is deferred: the lambda holds copies of both paths and runs only when it is
    // called.
    options.registerFileTypes = [program, dataHome] { RegisterFileTypes(program, dataHome); };

    TFormMain book(registry, options);
    // MaxShow from the loaded settings decides how the window is first shown.
    if (book.Options().MaxShow)
        book.showMaximized();
    else
        book.show();
    return app.exec();
}
