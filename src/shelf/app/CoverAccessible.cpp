#include "shelf/app/CoverAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace pageloom {
namespace {

constexpr char CoverProperty[] = "pageloomShelfCover";

class CoverInterface : public QAccessibleWidget {
public:
    explicit CoverInterface(ClickArea* cover) : QAccessibleWidget(cover, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        auto* cover = static_cast<ClickArea*>(widget());
        if (action == pressAction() && cover->onDoubleClick)
            cover->onDoubleClick();
    }
};

// Asked for every object with an accessible interface yet to make, under each of its class
// names, before the factories installed earlier (ClickArea's own among them); answers for the
// marked covers only, whatever the class name.
QAccessibleInterface* CoverFactory(const QString&, QObject* object) {
    if (!object || !object->property(CoverProperty).toBool())
        return nullptr;
    if (auto* cover = dynamic_cast<ClickArea*>(object))
        return new CoverInterface(cover);
    return nullptr;
}

} // namespace

void MakeCoverAccessible(ClickArea* cover) {
    static const bool installed = (QAccessible::installFactory(CoverFactory), true);
    Q_UNUSED(installed);
    cover->setProperty(CoverProperty, true);
    // An interface made before the mark (while assistive technology listens, widgets report
    // themselves as they are built) is made again.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(cover);
        made && !dynamic_cast<CoverInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace pageloom
