// The programs' icon on the desktop (the launcher, the file manager's books): an open book with
// its red ribbon under a green lamp's light, on a rounded square. It is drawn once as vector
// paths, so the same drawing gives the PNG files of every size of the hicolor theme and its
// scalable SVG file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <array>

namespace pageloom {

// The sizes of the hicolor theme's PNG icons, in pixels.
inline constexpr std::array<int, 6> AppIconSizes{16, 32, 48, 64, 128, 256};

// Paints the icon into the square (0, 0, side, side) of `painter`.
void PaintAppIcon(QPainter& painter, double side);

// The icon as a `side` x `side` picture on a transparent background.
QImage AppIconPicture(int side);

// The icon as an SVG document of the same drawing.
QByteArray AppIconSvg();

} // namespace pageloom
