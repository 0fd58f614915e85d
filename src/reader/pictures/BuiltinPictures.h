// The pictures built into the reader: the open book behind the pages, the bookmark ribbon and
// the three small window buttons. They are image files in data/pictures (drawn once by
// tools/make_pictures.sh), compiled into the program; loading one decodes it from memory.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace pageloom {

// Pixels per design pixel in the pictures (the book is designed at 556 x 380, the size its
// layout scales from), so they stay crisp when stretched over a large window or shown on a
// high-density screen.
constexpr int PictureScale = 2;

// The open book, 1112x760 pixels, meant to be stretched over the whole book window: two cream
// pages with their page stacks at the outer edges, the gutter between them and the cover
// around. The page text areas are left plain.
QPixmap BookPicture();
// The same decoded as an image; unlike BookPicture, may be called on any thread.
QImage BookImage();

// The book at 64x44 as the window's and the tray's icon.
QIcon BookIcon();

// The red silk bookmark ribbon with a forked lower end, 80x180 pixels on a transparent
// background, meant to be stretched over the ribbon panel.
QPixmap RibbonPicture();

// The three window buttons, 26x26 pixels with device pixel ratio 2, so they show at 13x13.
QPixmap MinimizeButtonPicture();
QPixmap MoveButtonPicture();
QPixmap ResizeButtonPicture();

} // namespace pageloom
