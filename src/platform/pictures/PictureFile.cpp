#include "platform/pictures/PictureFile.h"

#include "core/files/RegularFile.h"
#include "platform/pictures/EmfToSvg.h"
#include "platform/pictures/SvgPicture.h"
#include "platform/pictures/WmfToSvg.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace pageloom {
namespace {

// Qt's limit in megabytes: MaxPicturePixels at 4 bytes each.
constexpr int AllocationLimitMegabytes = static_cast<int>(MaxPicturePixels * 4 >> 20);

std::string LowerExtension(const std::string& pathUtf8) {
    std::string extension = std::filesystem::path(pathUtf8).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

QImage ReadMetafile(const std::string& pathUtf8, std::size_t limit,
                    std::optional<std::string> (*toSvg)(std::string_view)) {
    const FileResult<std::string> bytes = ReadRegularFile(pathUtf8, "", limit);
    if (!bytes)
        return {};
    const std::optional<std::string> svg = toSvg(bytes.value());
    return svg ? RenderSvg(*svg) : QImage();
}

// Qt SVG reads what an SVG document links to, local files included: an SVG file is no
// picture here. Only the converters' SVG, checked by RenderSvg, is drawn.
bool IsSvgFormat(const QByteArray& format) {
    return format == "svg" || format == "svgz";
}

// The picture in `file` read by the reader for `format` alone, or by the one its content asks
// for when `format` is empty; refused when it declares more than MaxPicturePixels or is SVG.
QImage ReadWithReader(QFile& file, QByteArray format) {
    if (!file.seek(0))
        return {};
    if (format.isEmpty()) {
        format = QImageReader::imageFormat(&file);
        if (format.isEmpty() || !file.seek(0))
            return {};
    }
    if (IsSvgFormat(format))
        return {};
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    if (declared.isValid() && std::int64_t{declared.width()} * declared.height() > MaxPicturePixels)
        return {};
    return reader.read();
}

QImage ReadWithQt(const std::string& pathUtf8, const std::string& extension) {
    static const bool limited = [] {
        QImageReader::setAllocationLimit(AllocationLimitMegabytes);
        return true;
    }();
    (void)limited;
    FileResult<OpenedFile> opened = OpenRegularFile(pathUtf8, "");
    if (!opened)
        return {};
    QFile file;
    if (!file.open(opened.value().fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {};
    const QByteArray format = QByteArray::fromStdString(extension).mid(1);
    QImage image = ReadWithReader(file, format);
    if (image.isNull() && !format.isEmpty())
        image = ReadWithReader(file, {});
    return image;
}

} // namespace

QImage ReadPictureFile(const std::string& pathUtf8) {
    const std::string extension = LowerExtension(pathUtf8);
    if (extension == ".emf")
        return ReadMetafile(pathUtf8, MaxEmfBytes, EmfToSvg);
    if (extension == ".wmf")
        return ReadMetafile(pathUtf8, MaxWmfBytes, WmfToSvg);
    return ReadWithQt(pathUtf8, extension);
}

} // namespace pageloom
