/*
 * Wires the background music into the book. The Ctrl+M command is created hidden, and it shows the
 * music window only while the music is available. The main menu mirrors that availability in the
 * item's enabled state. The book's hide and show calls close the window and reopen it only if it
 * had been visible.
 */
#include "reader/music/MusicCommands.h"

#include "reader/music/TFormMP3Play.h"

namespace pageloom {

MusicCommands::MusicCommands(BookWindow& window, Registry& reg, CreateMp3Player createPlayer)
    : ItemMP3(new Command(window.Widget(), "背景音乐", QKeySequence("Ctrl+M"),
                          [this] { ItemMP3Click(); })),
      FormMP3Play(new TFormMP3Play(window.Widget(), reg, std::move(createPlayer))) {
    ItemMP3->setVisible(false);
}

void MusicCommands::Start() {
    FormMP3Play->FormCreate();
}

void MusicCommands::ItemMP3Click() {
    if (!FormMP3Play->Music().Available())
        return;
    FormMP3Play->show();
    FormMP3Play->raise();
    FormMP3Play->activateWindow();
}

void MusicCommands::UpdateMainMenu() {
    ItemMP3->setEnabled(FormMP3Play->Music().Available());
}

void MusicCommands::BookHidden() {
    // Recorded before closing, because after close() isVisible() is false and BookShown could no
    // longer tell whether to reopen it.
    MP3WasVisible = FormMP3Play->isVisible();
    if (MP3WasVisible)
        FormMP3Play->close();
}

void MusicCommands::BookShown() {
    if (MP3WasVisible)
        FormMP3Play->show();
}

const std::vector<std::string>& MusicCommands::Files() const {
    return FormMP3Play->Music().Files();
}

} // namespace pageloom
