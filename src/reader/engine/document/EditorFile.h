// The novel editor's files: plain GBK text, whatever the extension. Any line ends are read;
// CR LF is written.
#pragma once

#include "core/files/FileError.h"

#include <string>

namespace pageloom {

// The bytes of a regular file of at most MaxFileSize bytes, as they are. Errors are those of
// opening a document ("打开文件"): anything but a regular file is missing, a larger file gives
// FileError::TooLarge.
FileResult<std::string> ReadEditorFile(const std::string& path);

// Writes `text` to `path` with every line end (LF, CR or CR LF) as CR LF, atomically: on failure
// ("保存文件") the file is as it was.
FileStatus WriteEditorFile(const std::string& path, std::string text);

} // namespace pageloom
