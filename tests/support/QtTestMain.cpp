// The main of the test programs with windows: one QApplication, set up as the programs set up
// theirs, for the whole run.
#include "widgets/ApplicationSetup.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pageloom::SetUpApplication("青灯书屋");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
