// Window tests need one QApplication for the whole run.
#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont::insertSubstitution("宋体", "AR PL UMing CN");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
