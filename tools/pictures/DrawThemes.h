// The themes the reader offers: five ready-made pictures of the whole book, each the same open
// book as the built-in one (same size, same page geometry, so text lands on the pages) in its
// own binding, paper and ornaments. Ornaments stay in the margins or, where they cross a text
// area, are faint enough that black text on it stays plainly readable (TextAreasAreLight).
#pragma once

#include <QImage>

namespace pageloom {

// 刀光剑影: cool rice paper in a steel-dark binding; a sword and a saber across the heads of
// the pages, misty ink mountains at their feet, a red seal.
QImage BladesThemePicture();
// 魔幻斑点: pale lavender pages in violet under drifting discs of coloured light and sparkles.
QImage MagicSpotsThemePicture();
// 绿意盎然: spring-green paper in green cloth, vines climbing the margins.
QImage GreenThemePicture();
// 开卷有益: aged warm paper in oxblood leather, each page in a red double frame with
// fretwork blocks at its corners, the way old books were printed.
QImage StudyThemePicture();
// 经典主题: ivory pages in navy cloth with a gold fillet, a fine rule at head and foot.
QImage ClassicThemePicture();

} // namespace pageloom
