#include "widgets/ApplicationSetup.h"

#include "widgets/FontStandIns.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace pageloom {

void SetUpApplication(const QString& displayName) {
    QApplication::setApplicationName("PageLoom");
    QApplication::setApplicationDisplayName(displayName);
    // Qt's own dialogs (file dialogs, buttons) speak the reader's language.
    auto* qtTranslations = new QTranslator(qApp);
    if (qtTranslations->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslations);
    // "宋体" and the other Windows face names stay the settings' values; faces of this
    // machine stand in for them.
    InstallFontStandIns();
}

} // namespace pageloom
