/*
 * Menu-text helpers: one escapes ampersands so Qt shows them literally, the other draws an action
 * in bold as its menu's default item.
 */
#include "widgets/MenuText.h"

#include <QAction>
#include <QFont>

namespace pageloom {

QString MenuText(const std::string& text) {
    // For example, "A&B" becomes "A&&B", which the menu draws as "A&B" with no accelerator.
    return QString::fromStdString(text).replace('&', "&&");
}

void MarkDefault(QAction* item) {
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
}

} // namespace pageloom
