#include "widgets/ApplicationSetup.h"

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
    // "宋体" stays the settings' value; a Ming-style CJK font stands in for it.
    QFont::insertSubstitution("宋体", "AR PL UMing CN");
    // "隶书", the About box's title, is a brush style; the Kai font is the nearest one here.
    QFont::insertSubstitution("隶书", "AR PL UKai CN");
}

} // namespace pageloom
