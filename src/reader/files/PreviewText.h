// What the file dialogs' preview shows: the first bytes of a file (UTF-8 and UTF-16 converted),
// or the file names inside a ZIP archive, and the same text read as BIG5.
#pragma once

#include <QString>

#include <string>

namespace pageloom {

// How many bytes of a file the preview reads.
inline constexpr std::size_t PreviewSize = 2000;

// What the preview shows of a file, as GBK bytes, whether they were converted from the
// file's UTF-8 or UTF-16 (and so are not bytes that may be BIG5), and whether the detection
// took them for BIG5.
struct FilePreview {
    std::string text;
    bool unicode = false;
    bool big5 = false;
};

// The preview of `path`: its first PreviewSize bytes up to the first zero byte, read in the
// encoding DetectEncoding tells from those bytes (a character cut by the end of the bytes read
// left out); a file that starts with a UTF-16 mark is read up to its first U+0000 instead, its
// zero bytes being halves of characters. For a ".zip" (only that extension) the file names of its
// entries, each followed by CR LF, in the order the archive lists them, folders left out. Empty for
// anything but a readable regular file; a FIFO or device is never read.
FilePreview ReadPreviewText(const std::string& path);

// The preview as the text box shows it: converted from BIG5 to GB when `big5` or the detection
// took the text for BIG5, and the text is the file's own bytes.
QString ShownPreview(const FilePreview& preview, bool big5);

} // namespace pageloom
