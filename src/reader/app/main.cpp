// The reader `book`: the book window, or with --save or --save-to the conversion tool. A start
// while a reader runs on the same display hands its files to that reader and ends, unless it
// asks for --new-window.
#include "platform/FileTypes.h"
#include "platform/NetHttpClient.h"
#include "platform/ProgramData.h"
#include "platform/QtClock.h"
#include "platform/SettingsRegistry.h"
#include "platform/UserFolders.h"
#include "platform/audio/QtMp3Player.h"
#include "reader/app/TFormMain.h"
#include "reader/convert/ConvertCommand.h"
#include "reader/engine/session/CommandLine.h"
#include "reader/instance/ReaderInstance.h"
#include "reader/instance/ReaderSocket.h"
#include "widgets/ApplicationSetup.h"

#include <QApplication>
#include <QDir>

#include <iostream>
#include <string_view>
#include <unistd.h>

int main(int argc, char* argv[]) {
    using namespace pageloom;
    const std::vector<std::string> args(argv + 1, argv + argc);
    ReaderCommandLine commandLine = ReadCommandLine(args);
    if (commandLine.conversion)
        return RunCommandLine(args, Console{std::cout, std::cerr, STDERR_FILENO});

    // Qt reads its own options ("-platform", "-reverse", …) from the words before "--" only.
    int qtArgc = 1;
    while (qtArgc < argc && std::string_view(argv[qtArgc]) != "--")
        ++qtArgc;
    QApplication app(qtArgc, argv);
    SetUpApplication("青灯书屋");
    QtClock clock;
    const std::string currentDir = QDir::currentPath().toStdString();
    ReaderInstance instance(
        commandLine.newWindow ? QString() : ReaderSocketPath(QApplication::platformName()), clock);
    if (instance.HandOverOrServe(AbsolutePathsInOrder(commandLine.pathWords, currentDir)))
        return 0;

    const UserFolders folders = GetUserFolders();
    SettingsRegistry registry(SettingsFilePath(folders));
    ReaderOptions options;
    options.appDir = QApplication::applicationDirPath().toStdString();
    options.dataDir = folders.data;
    options.archiveTempDir = folders.temp.empty() ? "" : folders.temp + "/~YarrowZip";
    options.args = std::move(commandLine.pathWords);
    options.currentDir = currentDir;
    const std::string program = QApplication::applicationFilePath().toStdString();
    const std::string dataHome =
        qEnvironmentVariableIsSet("PAGELOOM_HOME") ? folders.data + "/share" : DefaultDataHome();
    // An installed reader's desktop entry and file types come with its package; a per-user copy
    // would hide the package's entry and outlive the package.
    if (!RunsInstalled(options.appDir))
        options.registerFileTypes = [program, dataHome] { RegisterFileTypes(program, dataHome); };
    options.makeHttpClient = [](const std::string& server) -> std::unique_ptr<HttpClient> {
        return std::make_unique<NetHttpClient>(server);
    };
    options.makeMp3Player = [](Mp3PlayerEvents events) {
        return CreateQtMp3Player(std::move(events));
    };

    TFormMain book(registry, clock, options);
    instance.SetReceiver(
        [&book](const std::vector<std::string>& paths) { book.OpenHandedOverFiles(paths); });
    if (book.Options().MaxShow)
        book.showMaximized();
    else
        book.show();
    return app.exec();
}
