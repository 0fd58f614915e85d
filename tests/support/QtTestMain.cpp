// The main of the test programs with windows: one QApplication, set up as the programs set up
// theirs, for the whole run.
#include "widgets/ApplicationSetup.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What Qt and the libraries below it keep for the user (the file dialog's history, the sound
    // server's and the web engine's files) goes to a folder of this run, never the real home.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(variable, (home.path() + "/" + variable).toUtf8());
    QApplication app(argc, argv);
    pageloom::SetUpApplication("青灯书屋");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
