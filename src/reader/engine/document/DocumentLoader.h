// Reading a document file into the raw chunks and writing the processed chunks out.
#pragma once

#include "core/files/FileError.h"
#include "core/ports/Progress.h"
#include "reader/engine/document/ChunkStore.h"

#include <functional>
#include <string>
#include <string_view>

namespace pageloom {

// The extension of a path (or archive entry reference), ASCII letters lower-cased,
// with its dot: "Book.TXT" -> ".txt".
std::string LowerExtension(const std::string& path);

// True for ".htm" and ".html" files, whose HTML is turned into text when they are opened.
bool IsHtmlPath(const std::string& path);

// Ok when `path` is a regular file (a folder, FIFO or device is taken as missing). Otherwise the
// error "打开文件 NAME 失败！" with the advice the archive path implies: the file is missing (no
// archive, or the archive is missing too), or the entry could not be taken out of an existing
// archive (a password).
FileStatus isFileExist(const std::string& path, const std::string& archivePath);

// The error for an entry that could not be taken out of `archive`: a password when the archive
// is there, else the archive is missing.
FileError ArchiveEntryFailed(const std::string& archive);

// Reads a file into the raw chunks: RTF files as their plain text; UTF-8 and UTF-16 files (as
// DetectEncoding tells them, or as `choice` says) converted to GB18030 while they are read,
// with the store's encoding set to theirs; everything else byte for byte. Refuses text above
// 28,405,000 bytes (a Unicode file may be up to twice as large on disk) and anything but a
// regular file. On any failure the store is unchanged and no progress window stays open.
FileStatus OpenFile(const std::string& path, ChunkStore& store, Progress& progress,
                    EncodingChoice choice = EncodingChoice::Auto);

// Writes processed chunks 1..ChunkCount to `path` in the store's encoding, atomically
// ("保存文件").
FileStatus SaveProcessedText(const ChunkStore& store, const std::string& path, Progress& progress);
// The same for chunks made as they are written: `chunk(i)` gives chunk i (1..count), valid
// until the next call, written in the encoding `to`.
FileStatus SaveChunks(int count, const std::function<std::string_view(int i)>& chunk,
                      const std::string& path, Progress& progress, SourceEncoding to);

// The error of a file that could not be written: "ACTION NAME 失败！" and the advice to check
// the disk.
FileError WriteFailed(const std::string& action, const std::string& path);

} // namespace pageloom
