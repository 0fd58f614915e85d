#include "reader/files/PreviewText.h"

#include "core/files/RegularFile.h"
#include "core/text/GbBig5.h"
#include "core/text/Gbk.h"
#include "core/text/TextEncoding.h"
#include "platform/ZipArchive.h"
#include "reader/engine/document/ArchiveReference.h"
#include "reader/engine/document/DocumentLoader.h"
#include "widgets/GbkText.h"

#include <algorithm>
#include <string_view>

namespace pageloom {
namespace {

FilePreview ArchiveFileNames(const std::string& path) {
    std::string text;
    for (const ArchiveRow& row : ArchiveRows(ListArchive(path), true))
        text += Utf8ToGbk(row.FileName) + "\r\n";
    return {text, false};
}

// True when `head` starts with a UTF-16 byte-order mark: the file says it is UTF-16, and its
// zero bytes are halves of its characters.
bool MarkedUtf16(std::string_view head) {
    return ChosenEncoding(EncodingChoice::Utf16Le, head).byteOrderMark ||
           ChosenEncoding(EncodingChoice::Utf16Be, head).byteOrderMark;
}

// The first PreviewSize bytes as engine text, up to the first zero byte (for marked UTF-16, up
// to the first U+0000). The encoding is told from those bytes only, so that a zero byte never
// makes the bytes before it UTF-16. One byte more tells whether the file goes on, so that a
// UTF-8 sequence cut by the end of the bytes read is not taken for a sign of GBK.
FilePreview FirstBytes(const std::string& path) {
    FileResult<OpenedFile> file = OpenRegularFile(path, "");
    std::string bytes;
    if (!file || !ReadUpTo(file.value().fd.get(), PreviewSize + 1, bytes))
        return {};
    std::string_view head = std::string_view(bytes).substr(0, PreviewSize);
    bool goesOn = bytes.size() > PreviewSize;
    if (const std::size_t zero = head.find('\0');
        zero != std::string_view::npos && !MarkedUtf16(head)) {
        head = head.substr(0, zero); // the text ends here, as a file would
        goesOn = false;
    }
    const std::size_t firstHigh = static_cast<std::size_t>(
        std::find_if(head.begin(), head.end(),
                     [](char c) { return static_cast<unsigned char>(c) > 0x7F; }) -
        head.begin());
    const SourceEncoding encoding =
        DetectEncoding(EncodingSample{head, head.substr(firstHigh), goesOn});
    std::string text;
    PieceDecoder(encoding).Decode(head, !goesOn, text);
    return {text.substr(0, text.find('\0')), !KeptAsBytes(encoding.encoding),
            encoding.encoding == TextEncoding::Big5};
}

} // namespace

FilePreview ReadPreviewText(const std::string& path) {
    if (!IsRegularFile(path))
        return {};
    return LowerExtension(path) == ".zip" ? ArchiveFileNames(path) : FirstBytes(path);
}

QString ShownPreview(const FilePreview& preview, bool big5) {
    // A text box breaks the line at CR and again at LF: a CR LF is one line end.
    const bool asBig5 = (big5 || preview.big5) && !preview.unicode;
    return FromGbk(asBig5 ? BIG5ToGB(preview.text) : preview.text).replace("\r\n", "\n");
}

} // namespace pageloom
