// The "帮助" submenu's own entries: "程序论坛" and "软件官网" open their addresses in the
// desktop's browser, "关于..." (F1) shows the About box and, on its retry result, the credits.
#pragma once

#include "core/settings/ServerHosts.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"
#include "widgets/OpenAddress.h"

#include <functional>

namespace pageloom {

class AboutCommands {
public:
    // `window` must outlive the commands; `showGame` shows the hidden game.
    AboutCommands(BookWindow& window, ServerHosts servers, AddressOpener openAddress,
                  std::function<void()> showGame);

    Command* N17;       // "程序论坛"
    Command* N18;       // "软件官网"
    Command* ItemAbout; // "关于..." (F1)

    void ItemAboutClick();

private:
    BookWindow& window_;
    ServerHosts servers_;
    AddressOpener openAddress_;
    std::function<void()> showGame_;
};

} // namespace pageloom
