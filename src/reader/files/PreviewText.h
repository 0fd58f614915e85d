// What the file dialogs' preview shows: the first bytes of a file, or the file names inside a
// ZIP archive, and the same text read as BIG5.
#pragma once

#include <QString>

#include <string>

namespace pageloom {

// How many bytes of a file the preview reads.
inline constexpr std::size_t PreviewSize = 2000;

// The preview text of `path` as GBK bytes: its first PreviewSize bytes up to the first zero
// byte; for a ".zip" (only that extension) the file names of its entries, each followed by
// CR LF, in the order the archive lists them, folders left out. Empty for anything but a
// readable regular file; a FIFO or device is never read.
std::string ReadPreviewText(const std::string& path);

// The preview text as the text box shows it: converted from BIG5 to GB when `big5`.
QString ShownPreview(const std::string& preview, bool big5);

} // namespace pageloom
