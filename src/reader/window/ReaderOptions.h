// What the program hands the book window at start, and what the apply step redoes.
#pragma once

#include "core/ports/HttpClient.h"
#include "core/ports/Mp3Player.h"
#include "platform/StartProgram.h"
#include "widgets/OpenAddress.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pageloom {

struct ReaderOptions {
    std::string appDir;            // the program's folder
    std::string dataDir;           // where "qdswml.ini" goes
    std::string archiveTempDir;    // the archive temp folder (inside a private folder)
    std::vector<std::string> args; // the command-line words
    std::string currentDir;        // resolves relative command-line names
    // Registers the reader for its file types at every start; may be empty.
    std::function<void()> registerFileTypes;
    // Starts the companion programs (the bookshelf, the bookstore) and the update programs.
    ProgramStarter startProgram = StartDetached;
    // Opens web addresses in the desktop's browser.
    AddressOpener openAddress = OpenAddress;
    // Makes the update dialog's client of the update server ("http://host[:port]").
    std::function<std::unique_ptr<HttpClient>(const std::string& server)> makeHttpClient;
    // Makes the background music's players; by default none can be made (no sound).
    CreateMp3Player makeMp3Player = [](Mp3PlayerEvents) { return std::unique_ptr<Mp3Player>(); };
};

// What the apply step (Init_Setup) has to redo; at start only the pictures are loaded.
struct ApplyFlags {
    bool window = false;
    bool maximize = false;
    bool page = false;
    bool pageNumber = false;
    bool processing = false;
    bool picture = false;
};

} // namespace pageloom
