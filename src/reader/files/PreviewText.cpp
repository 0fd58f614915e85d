#include "reader/files/PreviewText.h"

#include "core/files/RegularFile.h"
#include "core/text/GbBig5.h"
#include "core/text/Gbk.h"
#include "platform/ZipArchive.h"
#include "reader/engine/document/ArchiveReference.h"
#include "reader/engine/document/DocumentLoader.h"
#include "widgets/GbkText.h"

namespace pageloom {
namespace {

std::string ArchiveFileNames(const std::string& path) {
    std::string text;
    for (const ArchiveRow& row : ArchiveRows(ListArchive(path), true))
        text += Utf8ToGbk(row.FileName) + "\r\n";
    return text;
}

std::string FirstBytes(const std::string& path) {
    FileResult<OpenedFile> file = OpenRegularFile(path, "");
    std::string bytes;
    if (!file || !ReadUpTo(file.value().fd.get(), PreviewSize, bytes))
        return {};
    return bytes.substr(0, bytes.find('\0'));
}

} // namespace

std::string ReadPreviewText(const std::string& path) {
    if (!IsRegularFile(path))
        return {};
    return LowerExtension(path) == ".zip" ? ArchiveFileNames(path) : FirstBytes(path);
}

QString ShownPreview(const std::string& preview, bool big5) {
    // A text box breaks the line at CR and again at LF: a CR LF is one line end.
    return FromGbk(big5 ? BIG5ToGB(preview) : preview).replace("\r\n", "\n");
}

} // namespace pageloom
