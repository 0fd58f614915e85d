// The bookshelf `shelf`: fifteen novels on a shelf, each opened in the reader.
#include "platform/QtClock.h"
#include "platform/UserFolders.h"
#include "shelf/app/TForm1.h"
#include "widgets/ApplicationSetup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    using namespace pageloom;
    QApplication app(argc, argv);
    SetUpApplication("青灯书屋 - 书架");

    ShelfOptions options;
    options.appDir = QApplication::applicationDirPath().toStdString();
    options.dataDir = GetUserFolders().data;
    QtClock clock;
    shelf::TForm1 shelf(clock, options);
    shelf.show();
    return app.exec();
}
