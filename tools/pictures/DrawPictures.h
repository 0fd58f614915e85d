// The reader's built-in pictures, drawn in code: the open book behind the pages, the bookmark
// ribbon and the three small window buttons. Each is drawn at twice its design size so it stays
// crisp when stretched over a large window or shown on a high-density screen. draw_pictures
// writes them once to data/pictures; the reader loads those files and draws nothing itself.
// Everything is painted on a QImage, so no QGuiApplication or display is needed.
#pragma once

#include "BookShape.h"

#include <QImage>

namespace pageloom {

// Design size of the bookmark ribbon and the side of a window button.
constexpr int RibbonDesignWidth = 40;
constexpr int RibbonDesignHeight = 90;
constexpr int ButtonDesignSize = 13;

// The open book, 1112x760 pixels, opaque (Format_RGB32), meant to be stretched over the whole
// book window: two cream pages with their page stacks at the outer edges, the gutter between
// them and the cover around. The page text areas are left plain.
QImage BookPicture();

// The red silk bookmark ribbon with a forked lower end, 80x180 pixels on a transparent
// background (Format_ARGB32_Premultiplied), meant to be stretched over the ribbon panel.
QImage RibbonPicture();

// The three window buttons, 26x26 pixels with device pixel ratio 2, so they show at 13x13.
// An image file keeps only the pixels: whoever loads one sets the ratio again.
QImage MinimizeButtonPicture();
QImage MoveButtonPicture();
QImage ResizeButtonPicture();

} // namespace pageloom
