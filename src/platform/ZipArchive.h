// ZIP archives through libzip: the names of an archive's entries as the reader shows them, and
// extracting one entry into a folder that nothing it writes may leave.
//
// Entry names are UTF-8 with "/" separators. Archives made on Chinese Windows store GBK names,
// archives with the UTF-8 flag store UTF-8: each name is decoded by its flag, GBK otherwise,
// and an entry is found again by the same decoded name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pageloom {

// Every entry of the archive at `path`, in the order stored, folders included (their names end
// in "/"). Anything but a regular file, and a damaged, truncated or non-ZIP file, gives an
// empty list; nothing here blocks on a FIFO or reads a device.
std::vector<std::string> ListArchive(const std::string& path);

enum class ExtractResult {
    Written,      // the entry's bytes are in the target folder
    NoArchive,    // the archive is not a regular file that can be opened
    NotAnArchive, // the archive cannot be read as a ZIP archive
    NoSuchEntry,  // no file entry has that name
    Unsafe,       // the name or the entry (a symbolic link) would leave the target folder
    Encrypted,    // the entry needs a password; none is ever supplied
    Damaged,      // the entry's data cannot be read back (bad data, bad checksum)
    WriteFailed,  // a folder or the file could not be made or written
    TooLarge,     // the entry holds more bytes than the limit
};

// Writes the file entry `entry` ("/" separators, as ListArchive names it) of `archive` to
// `targetFolder` + "/" + `entry`, making the target folder (mode 0700) and the entry's folders
// as needed and replacing an earlier copy. Names with ".." or "." parts, empty parts, an
// absolute path or a drive letter, and symbolic-link entries are refused; no folder or file is
// reached through a symbolic link. At most `limit` + 1 bytes are ever written: an entry larger
// than `limit` is TooLarge, so a ZIP bomb fills no disk. Whatever stops an entry (too large,
// damaged, a failed write) removes its file at once: only Written leaves a file behind, and
// an earlier copy under the same name is gone too.
ExtractResult ExtractArchiveEntry(const std::string& archive, const std::string& entry,
                                  const std::string& targetFolder, std::uintmax_t limit);

} // namespace pageloom
