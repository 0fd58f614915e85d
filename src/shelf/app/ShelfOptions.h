// What the program hands the bookshelf window at start.
#pragma once

#include "platform/StartProgram.h"

#include <string>

namespace pageloom {

struct ShelfOptions {
    std::string appDir;  // the program's folder: the reader and the shelf are started from here
    std::string dataDir; // where "tushu.ini" and "images.ini" live
    ProgramStarter startProgram = StartDetached;
};

} // namespace pageloom
