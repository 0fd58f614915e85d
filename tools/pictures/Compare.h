// Whether a picture read back from a file is the picture drawn.
#pragma once

#include <QImage>
#include <QString>

namespace pageloom {

// How far a JPEG file may stray from the drawing: the mean difference of a channel over the
// whole picture, and the mean difference of luma over any one 8x8 block (JPEG's own unit), so
// a global tint and a changed ornament are both caught while the encoder's rounding and its
// halved colour resolution pass (the themes written here come to about 1.3 and 2.2).
constexpr double LossyMeanLimit = 2.0;
constexpr double LossyBlockLimit = 5.0;

// Compares the pixels of `drawn` and `read` (sizes first, then pixels): exactly, or when
// `lossy` within the limits above. On a difference returns false and says what in `why`.
bool SamePicture(const QImage& drawn, const QImage& read, bool lossy, QString* why);

} // namespace pageloom
