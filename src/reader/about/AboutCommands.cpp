/*
 * Builds the help submenu's commands. The forum and website commands pass their addresses from
 * ServerHosts to the opener. "关于..." runs the About box and then, only on its retry result, the
 * credits.
 */
#include "reader/about/AboutCommands.h"

#include "reader/about/TFormAbout.h"
#include "reader/about/TFormMoreName.h"

namespace pageloom {

AboutCommands::AboutCommands(BookWindow& window, ServerHosts servers, AddressOpener openAddress,
                             std::function<void()> showGame)
    : N17(new Command(window.Widget(), "程序论坛", {}, [this] { openAddress_(servers_.forum); })),
      N18(new Command(window.Widget(), "软件官网", {}, [this] { openAddress_(servers_.webSite); })),
      ItemAbout(new Command(window.Widget(), "关于...", QKeySequence(Qt::Key_F1),
                            [this] { ItemAboutClick(); })),
      window_(window), servers_(std::move(servers)), openAddress_(std::move(openAddress)),
      showGame_(std::move(showGame)) {}

// Both boxes are made for one showing and freed after it.
void AboutCommands::ItemAboutClick() {
    window_.ShowMainForm();
    int result = 0;
    {
        TFormAbout about(window_.Widget(), servers_.studio, openAddress_, showGame_);
        result = about.exec();
    }
    // Only "合作者(&A)" gives RetryResult. Ok, Escape and the icon's double click end here.
    if (result != TFormAbout::RetryResult)
        return;
    TFormMoreName credits(window_.Widget(), openAddress_);
    credits.exec();
}

} // namespace pageloom
