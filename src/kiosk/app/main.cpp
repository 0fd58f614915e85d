// The bookstore `kiosk`: the store server's pages, or the local error page when the store
// cannot be reached. The store's address is the reader's setting (core/settings/ServerHosts.h).
#include "core/settings/ServerHosts.h"
#include "kiosk/app/TForm1.h"
#include "kiosk/app/WebEngineSetup.h"
#include "platform/NetHttpClient.h"
#include "platform/QtClock.h"
#include "platform/SettingsRegistry.h"
#include "platform/UserFolders.h"
#include "widgets/ApplicationSetup.h"

#include <QApplication>

#include <iostream>

#include <unistd.h>

int main(int argc, char* argv[]) {
    using namespace pageloom;
    PrepareWebEngine(geteuid(), std::cerr);
    QApplication app(argc, argv);
    SetUpApplication("在线书城");

    const UserFolders folders = GetUserFolders();
    SettingsRegistry settings(SettingsFilePath(folders));
    const ServerHosts hosts = ReadServerHosts(settings);
    NetHttpClient client(hosts.store);
    QtClock clock;
    kiosk::TForm1 kiosk(clock, client, hosts.store, folders.data, OpenAddress);
    kiosk.show();
    return app.exec();
}
