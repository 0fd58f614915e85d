/*
 * Reads and writes the editor's files through the document loader's existence check and size limit
 * and its atomic chunk writer, showing no progress.
 */
#include "reader/engine/document/EditorFile.h"

#include "core/files/RegularFile.h"
#include "core/ports/Progress.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/document/DocumentLoader.h"
#include "reader/engine/text/TextCleanup.h"

namespace pageloom {

FileResult<std::string> ReadEditorFile(const std::string& path) {
    // Checked first, with no archive, so a folder or device gets the missing-file error.
    if (const FileStatus exists = isFileExist(path, {}); !exists)
        return exists.error();
    return ReadRegularFile(path, "打开文件", MaxFileSize);
}

FileStatus WriteEditorFile(const std::string& path, std::string text) {
    const std::string bytes = NormalizeLineBreaks(std::move(text));
    NoProgress quiet;
    // `bytes` lives through the call, so the view the lambda returns stays valid while SaveChunks
    // writes it.
    return SaveChunks(1, [&](int) { return std::string_view(bytes); }, path, quiet, {});
}

} // namespace pageloom
