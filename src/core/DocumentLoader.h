// Reading a document file into the raw chunks and writing the processed chunks out.
#pragma once

#include "core/ChunkStore.h"
#include "core/Host.h"

#include <functional>
#include <string>
#include <string_view>

namespace pageloom {

// The extension of a path (or archive entry reference), ASCII letters lower-cased,
// with its dot: "Book.TXT" -> ".txt".
std::string LowerExtension(const std::string& path);

// A file message: "ACTION NAME 失败！", CR LF and a one-line advice or reason.
std::string FailureText(const std::string& action, const std::string& name,
                        const std::string& advice);

// True for ".htm" and ".html" files, whose HTML is turned into text when they are opened.
bool IsHtmlPath(const std::string& path);

// True when `path` exists. Otherwise warns "打开文件 NAME 失败！" with the reason the
// archive path implies and returns false.
bool isFileExist(Host& host, const std::string& path, const std::string& archivePath);

// Reads a file into the raw chunks: RTF files as their plain text, everything else byte
// for byte. Refuses files above 28,405,000 bytes. On any failure the store is unchanged
// and no progress window stays open.
bool OpenFile(Host& host, const std::string& path, ChunkStore& store);

// Writes `count` pieces to `path` under a progress window with `caption`, one step per
// piece. The file is written beside the target and renamed over it only when everything
// is written, so a failure never leaves a half-written file in place of an old one.
bool WriteFilePieces(Host& host, const std::string& path, const std::string& caption, int count,
                     const std::function<std::string_view(int piece)>& pieceText);

// Writes processed chunks 1..ChunkCount to `path`. Warns "保存文件 NAME 失败！" on failure.
bool SaveProcessedText(Host& host, const ChunkStore& store, const std::string& path);

// The warning for a file that could not be written: "ACTION NAME 失败！" and the advice to
// check the disk.
void WarnWriteFailed(Host& host, const std::string& action, const std::string& path);

} // namespace pageloom
