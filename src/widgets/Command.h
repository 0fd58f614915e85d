// A command of a window: one action that menus show, its shortcut runs and its keys run. Menus
// and shortcuts respect the action's enabled state; keys run the handler directly, as each
// handler checks its own conditions when it runs.
#pragma once

#include <QAction>

#include <functional>

namespace pageloom {

class Command : public QAction {
public:
    // A command of `window` (which owns it): its shortcut, if any, works while the window is
    // active, with its menus open or closed.
    Command(QWidget* window, const QString& caption, const QKeySequence& shortcut,
            std::function<void()> run);

    // Runs the handler, whatever the enabled state.
    void Run() const { run_(); }

private:
    std::function<void()> run_;
};

} // namespace pageloom
