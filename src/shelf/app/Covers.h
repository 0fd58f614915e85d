// The pictures on the shelf: the built-in cover and the covers readers choose.
#pragma once

#include <QPixmap>
#include <QString>

namespace pageloom {

// The largest a cover is shown: the built-in cover's size, 82 x 95.
inline constexpr int CoverWidth = 82;
inline constexpr int CoverHeight = 95;

// The built-in cover of a slot without a picture of its own.
QPixmap DefaultCover();

// The cover in `pathUtf8` as the shelf shows it, or a null pixmap when the file cannot be
// read as a picture. A cover larger than the built-in one is scaled down to fit it, keeping
// its proportions; a Windows bitmap is drawn transparent (the colour of its bottom-left pixel
// lets the shelf show through).
QPixmap LoadCover(const QString& pathUtf8);

} // namespace pageloom
