/*
 * Builds the encoding submenu as one checkable command per entry of EncodingItems, all in one
 * exclusive action group. A click reopens the document in the chosen encoding and passes the
 * session's errors to the window. UpdateMainMenu then ticks whichever encoding the session reports
 * as on show.
 */
#include "reader/processing/EncodingCommands.h"

#include <QActionGroup>

namespace pageloom {
namespace {

struct EncodingItem {
    const char* caption;
    EncodingChoice choice;
};

// Items[i] is built from entry i, so this order is the menu order and the index link
// UpdateMainMenu relies on.
constexpr std::array<EncodingItem, 6> EncodingItems = {{
    {"自动", EncodingChoice::Auto},
    {"GBK/GB18030", EncodingChoice::Gb18030},
    {"BIG5", EncodingChoice::Big5},
    {"UTF-8", EncodingChoice::Utf8},
    {"UTF-16 LE", EncodingChoice::Utf16Le},
    {"UTF-16 BE", EncodingChoice::Utf16Be},
}};

} // namespace

EncodingCommands::EncodingCommands(BookWindow& window, QWidget* parent)
    : ItemEncoding(new QMenu("文件编码", parent)), window_(window) {
    auto* group = new QActionGroup(ItemEncoding);
    for (std::size_t i = 0; i < EncodingItems.size(); ++i) {
        const EncodingChoice choice = EncodingItems[i].choice;
        Items[i] = new Command(window.Widget(), EncodingItems[i].caption, QKeySequence(),
                               [this, choice] { ItemEncodingClick(choice); });
        Items[i]->setCheckable(true);
        group->addAction(Items[i]);
        ItemEncoding->addAction(Items[i]);
    }
}

void EncodingCommands::UpdateMainMenu() {
    const ReaderSession& session = window_.Session();
    ItemEncoding->setEnabled(session.DocumentNamed());
    const EncodingChoice chosen = session.EncodingOnShow();
    for (std::size_t i = 0; i < EncodingItems.size(); ++i)
        Items[i]->setChecked(EncodingItems[i].choice == chosen);
}

void EncodingCommands::ItemEncodingClick(EncodingChoice choice) {
    window_.ShowErrors(window_.Session().ReopenInEncoding(choice));
    // Marks are re-read from the session, so they follow what the session reports rather than the
    // item just clicked.
    UpdateMainMenu();
}

} // namespace pageloom
