#include "reader/pictures/BuiltinPictures.h"

#include <QString>

// The pictures are compiled into this static library from data/pictures.qrc, so the resource
// is registered by hand (outside any namespace, as Qt requires).
static void RegisterPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace pageloom {
namespace {

QString ResourcePath(const char* name) {
    static const bool registered = (RegisterPictures(), true);
    Q_UNUSED(registered);
    return QString(":/pageloom/pictures/") + name;
}

QPixmap Load(const char* name, qreal devicePixelRatio = 1) {
    QPixmap picture(ResourcePath(name));
    Q_ASSERT(!picture.isNull());
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

} // namespace

QPixmap BookPicture() {
    return Load("book.png");
}

QImage BookImage() {
    QImage picture(ResourcePath("book.png"));
    Q_ASSERT(!picture.isNull());
    return picture;
}

QIcon BookIcon() {
    return QIcon(ResourcePath("book-icon.png"));
}

QPixmap RibbonPicture() {
    return Load("ribbon.png");
}

QPixmap MinimizeButtonPicture() {
    return Load("button-minimize.png", PictureScale);
}

QPixmap MoveButtonPicture() {
    return Load("button-move.png", PictureScale);
}

QPixmap ResizeButtonPicture() {
    return Load("button-resize.png", PictureScale);
}

} // namespace pageloom
