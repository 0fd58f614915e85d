// The bookshelf's default cover, drawn in code: what a book slot shows when its book has no
// cover picture of its own. draw_pictures writes it once to data/pictures/shelf-cover.png.
#pragma once

#include <QImage>

namespace pageloom {

// Size of the cover picture; the shelf shows it 1:1 in its cover panel, so it is drawn at
// this size and every line falls on the pixel grid.
constexpr int ShelfCoverWidth = 82;
constexpr int ShelfCoverHeight = 95;

// A closed thread-bound book seen from the front, 82x95 pixels, opaque (Format_RGB32): an
// indigo cloth cover stitched at the left edge through four holes, a pale title slip without
// text, the page edges peeping out at the right and the bottom, and a soft shadow on a light
// grey ground.
QImage ShelfCoverPicture();

} // namespace pageloom
