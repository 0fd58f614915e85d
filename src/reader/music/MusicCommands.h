// The book's side of the background music: the music window, made with the book and kept for
// its life, "背景音乐" (Ctrl+M, a hidden item of the main menu, and the key M) which shows it
// while a player can be made, and hiding it with the book and bringing it back with the book.
#pragma once

#include "core/ports/Mp3Player.h"
#include "core/settings/Registry.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <string>
#include <vector>

namespace pageloom {

class TFormMP3Play;

class MusicCommands {
public:
    // `window` and `reg` must outlive the commands; the music window belongs to the book.
    MusicCommands(BookWindow& window, Registry& reg, CreateMp3Player createPlayer);

    Command* ItemMP3; // "背景音乐" (Ctrl+M)
    TFormMP3Play* FormMP3Play;

    // Reads the list and prepares the first track: once, after the book's first spread, so
    // that finding the sound output never holds up the book.
    void Start();
    // Shows the music window, while a player can be made.
    void ItemMP3Click();
    // The item's enabled state, each time the main menu opens.
    void UpdateMainMenu();
    // The book hides: the music window closes, remembering whether it was open; the book
    // shows again: so does the music window if it was open. Closing the book hides it first.
    void BookHidden();
    void BookShown();
    // The files of the list, for the settings dialog.
    const std::vector<std::string>& Files() const;

private:
    bool MP3WasVisible = false;
};

} // namespace pageloom
