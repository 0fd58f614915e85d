// Reading a picture file the user chose: JPEG, BMP, PNG, icons and whatever else Qt reads, and
// Windows metafiles (EMF, WMF) drawn through SVG.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>

namespace pageloom {

// No picture Qt decodes may hold more pixels than this (8192 x 8192, 256 MB at 4 bytes a
// pixel); its declared size is checked before any pixel is decoded.
inline constexpr std::int64_t MaxPicturePixels = std::int64_t{8192} * 8192;

// The picture in the file `pathUtf8`, or a null image when it cannot be read. The format is
// chosen by the file name's extension, ignoring case: ".emf" and ".wmf" are converted to SVG
// (EmfToSvg, WmfToSvg, within their size limits) and drawn at their natural size with no side
// longer than MaxPictureSide (RenderSvg); for any other name Qt's readers decide, the one for
// the extension first and the content when it does not fit, refusing a picture that declares
// more than MaxPicturePixels. An SVG file, whatever its name, is refused: only the converters'
// SVG reaches Qt SVG, which reads what a document links to. Only a regular file is read (a FIFO
// never blocks, a device is never read). Sets Qt's process-wide image allocation limit
// (QImageReader::setAllocationLimit) to cover MaxPicturePixels, so no decoder allocates beyond it
// either. Safe on any thread; metafiles with text need a QGuiApplication (RenderSvg).
QImage ReadPictureFile(const std::string& pathUtf8);

} // namespace pageloom
