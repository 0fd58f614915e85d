/*
 * Opens the setup dialog, either shown to the reader or driven by a theme without being shown, and
 * applies its outcome. RunSetup first saves the window's state into the settings and snapshots
 * facts about the document for the form. On acceptance it pulls the window back onto a screen,
 * calls Init_Setup with flags_ and then clears them. A request for defaults only takes effect on
 * restart.
 */
#include "reader/setup/SetupCommands.h"

#include "reader/engine/music/BackgroundMusic.h"
#include "reader/setup/TFormSetup.h"
#include "reader/setup/Themes.h"
#include "widgets/MessageBoxes.h"

#include <QGuiApplication>
#include <QScreen>

namespace pageloom {
namespace {

// A book wholly off every screen comes back onto the nearest one.
void KeepOnScreen(Bounds& window) {
    // Sizes of at least 1 keep the rectangle non-empty, since QRect::intersects is false for an
    // empty one.
    const QRect book(window.left, window.top, std::max(window.width, 1),
                     std::max(window.height, 1));
    const QScreen* nearest = nullptr;
    int nearestDistance = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (area.intersects(book))
            return;
        const QPoint gap = area.center() - book.center();
        const int distance = gap.manhattanLength();
        if (!nearest || distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return;
    const QRect area = nearest->availableGeometry();
    // The upper bound is kept at least area.left() so std::clamp gets lo <= hi; a book wider than
    // the screen then sits at its left edge. Example: an area 1920 wide starting at 0 and a book
    // 800 wide at left 3000 give 1120.
    window.left = std::clamp(window.left, area.left(),
                             std::max(area.left(), area.right() - book.width() + 1));
    window.top =
        std::clamp(window.top, area.top(), std::max(area.top(), area.bottom() - book.height() + 1));
}

} // namespace

SetupCommands::SetupCommands(BookWindow& window, Registry& reg,
                             std::function<std::vector<std::string>()> musicFiles)
    : ItemSetup(new Command(window.Widget(), "设置...", QKeySequence("Ctrl+S"),
                            [this] { ItemSetupClick(); })),
      N21(new QMenu("主题", window.Widget())), window_(window), reg_(reg),
      musicFiles_(std::move(musicFiles)) {
    for (const Theme& theme : Themes) {
        const int code = theme.code;
        N21->addAction(
            new Command(window.Widget(), theme.caption, {}, [this, code] { ThemeClick(code); }));
    }
    N21->addAction(new Command(window.Widget(), "自定义", {}, [this] { ItemSetupClick(); }));
    flags_.picture = true; // the pictures are loaded at start
}

void SetupCommands::ItemSetupClick() {
    window_.ShowMainForm();
    RunSetup(0);
}

void SetupCommands::ThemeClick(int code) {
    RunSetup(code);
}

void SetupCommands::RunSetup(int theme) {
    QWidget* book = window_.Widget();
    Settings& settings = window_.Options();
    // The geometry is only taken when not maximized, so a maximized window does not overwrite the
    // size it returns to.
    settings.MaxShow = book->isMaximized();
    if (!settings.MaxShow)
        settings.window = {book->x(), book->y(), book->width(), book->height()};
    const BookCore& core = window_.Session().book;
    const SetupFacts facts{core.CurFileName(), core.pages().YeCount(), core.pages().WordCount(),
                           core.pages().CurYe(), MusicFileNames(musicFiles_())};
    TFormSetup form(book, settings, facts, flags_, settings.AppDir);
    int result = QDialog::Rejected;
    // A theme applies its values and presses OK in code; the dialog is never shown, and result()
    // holds what OK decided.
    if (theme > 0) {
        form.ApplyTheme(theme);
        form.BtnOkClick();
        result = form.result();
    } else {
        result = form.exec();
    }
    if (result == TFormSetup::Defaults) {
        RequestDefaults(reg_);
        ShowInfo(book, "重新启动《青灯书屋》即可恢复为默认设置。");
    } else if (result == QDialog::Accepted) {
        KeepOnScreen(settings.window);
        window_.Init_Setup(flags_);
        // Reset only after an accepted run has passed them to Init_Setup.
        flags_ = {};
    }
}

} // namespace pageloom
