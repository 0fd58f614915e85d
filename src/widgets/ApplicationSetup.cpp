#include "widgets/ApplicationSetup.h"

#include "widgets/FontStandIns.h"

#include <QApplication>
#include <QFont>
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
    // Menus and dialogs keep the desktop's face and take their Chinese from the face of Windows'
    // Chinese dialogs, "微软雅黑", rather than whatever face fontconfig finds first.
    QFont dialogs = QApplication::font();
    dialogs.setFamilies(QStringList{dialogs.family()} + FontStandIns("微软雅黑"));
    QApplication::setFont(dialogs);
}

} // namespace pageloom
