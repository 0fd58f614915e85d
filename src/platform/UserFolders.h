// Where the reader keeps what it writes: the user's config and data folders and a private
// temporary folder. Setting PAGELOOM_HOME points all of them below one folder (tests do).
#pragma once

#include <string>

namespace pageloom {

struct UserFolders {
    std::string config; // the settings file
    std::string data;   // "qdswml.ini", the shelf's and the updater's files
    std::string temp;   // private to the user (mode 0700): the archive temp folder lives here
};

// The folders, created when missing. `temp` is empty when no private folder could be made.
UserFolders GetUserFolders();

// The settings file inside the config folder.
std::string SettingsFilePath(const UserFolders& folders);

} // namespace pageloom
