// The pictures built into the reader, drawn in code: the open book behind the pages, the
// bookmark ribbon and the three small window buttons. Each is drawn at twice its design size
// so it stays crisp when stretched over a large window or shown on a high-density screen.
#pragma once

#include <QPixmap>

namespace pageloom {

// Design size of the book; the page areas, strips and buttons are laid out for it.
constexpr int BookDesignWidth = 556;
constexpr int BookDesignHeight = 380;
// Design size of the bookmark ribbon and the side of a window button.
constexpr int RibbonDesignWidth = 40;
constexpr int RibbonDesignHeight = 90;
constexpr int ButtonDesignSize = 13;
// Pixels drawn per design pixel.
constexpr int PictureScale = 2;

// The open book, 1112x760 pixels, meant to be stretched over the whole book window: two cream
// pages with their page stacks at the outer edges, the gutter between them and the cover
// around. The page text areas are left plain.
QPixmap BookPicture();

// The red silk bookmark ribbon with a forked lower end, 80x180 pixels on a transparent
// background, meant to be stretched over the ribbon panel.
QPixmap RibbonPicture();

// The three window buttons, 26x26 pixels with device pixel ratio 2, so they show at 13x13.
QPixmap MinimizeButtonPicture();
QPixmap MoveButtonPicture();
QPixmap ResizeButtonPicture();

} // namespace pageloom
