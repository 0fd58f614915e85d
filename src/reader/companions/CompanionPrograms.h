// The reader's companions, started from the reader's own folder without waiting for them:
// the bookstore "在线书城" (Ctrl+Home) and the bookshelf "我的书架" (Ctrl+J).
#pragma once

#include "platform/StartProgram.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <string>

namespace pageloom {

class CompanionPrograms {
public:
    // `appDir` is the reader's folder, where the companions are installed beside it.
    CompanionPrograms(BookWindow& window, std::string appDir, ProgramStarter start);

    Command* ItemStore; // "在线书城": starts "kiosk" with no arguments
    Command* ItemShelf; // "我的书架": starts "shelf" with no arguments

private:
    std::string appDir_;
    ProgramStarter start_;
};

} // namespace pageloom
