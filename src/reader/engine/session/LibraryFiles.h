// Library files (".blf"): a list of document paths, one per line, that registers every path
// it names when it is opened. A line may name another library, which is read in its place;
// a library that names itself, directly or through others, is not read again inside itself.
#pragma once

#include "core/files/FileError.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pageloom {

// What registering a library amounts to. Registering its paths one by one in file order
// (libraries expanded in place) leaves the same recent-file list as registering
// `newestFirst` from its last name to its first.
struct LibraryExpansion {
    // The distinct registered paths, the last registered first; at most `keep` of them.
    std::vector<std::string> newestFirst;
    // How many registrations the full expansion makes (a path named twice counts twice),
    // capped at RegistrationCap. Where libraries name each other in a circle, each counts
    // what it registered the first time it was read: the full count would be the number of
    // simple paths through the circle, which no bounded time can give.
    int registrations = 0;
    // Libraries that could not be read and names of missing files, each once.
    FileErrors errors;

    static constexpr int RegistrationCap = 1 << 20;
};

// Expands the library at `path`. Each library is read once, so the time is linear in the
// size of the files even when libraries name each other many times over. Files are read
// only when they are regular files of at most the document size limit.
LibraryExpansion ExpandLibrary(const std::string& path, std::size_t keep);

// A library line as a path of this system: trimmed of blanks and control characters at both
// ends. Library files written by this reader are UTF-8 like Linux file names; older ones are
// GBK, so a line that names nothing as it stands is tried as GBK.
std::string LibraryLinePath(const std::string& line);

} // namespace pageloom
