// Writing a file so that it is either whole or not there: the text goes to a new file beside
// the target, which is renamed over the target only when everything is written. A full disk or
// a crash leaves the previous file as it was.
//
// The new file is "NAME.XXXXXX" (NAME the target's file name, six random letters and digits),
// created only if no file or link of that name exists, so a link planted in the folder is never
// written through. It has the target's permission bits before the first byte goes in.
#pragma once

#include "core/ports/Progress.h"

#include <functional>
#include <string>
#include <string_view>

namespace pageloom {

// Writes `count` pieces to `path` under a progress window with `caption`, one step per piece;
// `pieceText(i)` gives piece i (1..count), valid until the next call. An existing target keeps
// its permission bits; a new one gets 0666 less the umask, as any new file. True when the
// target holds the new text; on false the target is as it was and no new file is left behind
// (also when `pieceText` throws, which then goes on to the caller). Each call waits until the
// new text is on the disk before the rename, so gather many small changes into one write.
bool WriteFileAtomically(const std::string& path, int count,
                         const std::function<std::string_view(int piece)>& pieceText,
                         Progress& progress, const std::string& caption);

// Removes the new files that writes of `target` left behind when the process was killed
// halfway: in the target's folder, the regular files named the target's file name, a dot and
// six letters or digits ("registry.reg.Ab3xZ9") that belong to this user. Links (never
// followed), folders, other users' files and every other name are left alone. Returns how many
// were removed.
//
// A write under way has such a file open: the caller must hold whatever lock keeps other
// writers of `target` away while this runs. Every file so named counts as a leftover, so call it
// only for targets whose folder the program keeps for itself (its settings and list files).
int RemoveLeftoverTemporaries(const std::string& target);

} // namespace pageloom
