// Drawing the SVG text a metafile converter made into a picture at its natural size.
#pragma once

#include <QImage>
#include <QSize>

#include <string_view>

namespace pageloom {

// No side of a picture drawn from a metafile is longer than this, in pixels.
inline constexpr int MaxPictureSide = 4096;

// Whether `svg` is a document Qt SVG may read: well-formed XML declaring no entities, with no
// processing instruction, every link of which is either inside the document ("#...") or inline
// data ("data:..."), so that no file is ever read on its behalf.
bool IsSelfContainedSvg(std::string_view svg);

// `width` x `height` (any unit taken as pixels) scaled down as a whole so that neither side
// exceeds MaxPictureSide, each side rounded and at least 1 pixel. An empty size when either
// side is not a positive finite number.
QSize FitPictureSize(double width, double height);

// The SVG document `svg` drawn at its size (its width and height, else its viewBox) fitted by
// FitPictureSize, on a transparent background. Only a self-contained document is drawn
// (IsSelfContainedSvg). A null image when the document is refused, cannot be read or has no
// size. Text in the document needs a
// QGuiApplication (its fonts); shapes and images do not.
QImage RenderSvg(std::string_view svg);

} // namespace pageloom
