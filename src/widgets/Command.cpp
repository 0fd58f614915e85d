/*
 * Wraps a callback as a QAction added to the window; its shortcut fires while that window is
 * active and calls Run.
 */
#include "widgets/Command.h"

#include <QWidget>

namespace pageloom {

Command::Command(QWidget* window, const QString& caption, const QKeySequence& shortcut,
                 std::function<void()> run)
    : QAction(caption, window), run_(std::move(run)) {
    setShortcut(shortcut);
    setShortcutContext(Qt::WindowShortcut);
    connect(this, &QAction::triggered, this, [this] { Run(); });
    window->addAction(this);
}

} // namespace pageloom
