#include "reader/companions/CompanionPrograms.h"

namespace pageloom {

// Whether a companion started is not reported, as the desktop's "open" would not.
CompanionPrograms::CompanionPrograms(BookWindow& window, std::string appDir, ProgramStarter start)
    : ItemStore(new Command(window.Widget(), "在线书城", QKeySequence("Ctrl+Home"),
                            [this] { start_(appDir_ + "/kiosk", {}); })),
      ItemShelf(new Command(window.Widget(), "我的书架", QKeySequence("Ctrl+J"),
                            [this] { start_(appDir_ + "/shelf", {}); })),
      appDir_(std::move(appDir)), start_(std::move(start)) {}

} // namespace pageloom
