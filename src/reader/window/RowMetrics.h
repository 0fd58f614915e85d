// How far apart the rows of text lie on a page in a font, and where a row's baseline and its
// underline guide go, so that the ink of one row never reaches the next.
#pragma once

#include "reader/engine/pages/BookLayout.h"

#include <QFont>
#include <QString>

namespace pageloom {

// The rows of `font` on a page. The pitch is the line spacing Qt gives the face drawn (ascent +
// descent + line gap) and never less than the height of the ink of InkProbe() plus one pixel;
// the baseline keeps that ink inside its row, as near Qt's ascent as it can; the guide lies in
// the middle of the white between a row's ink and the next row's.
PageRows MeasureRows(const QFont& font);

// The characters whose ink reaches highest above and lowest below the baseline among those novels
// use (Chinese characters, every GBK punctuation mark and symbol, Latin letters and digits), in
// the Chinese faces the reader draws with: each of Noto Serif CJK SC, Noto Sans CJK SC, AR PL
// UMing CN and AR PL UKai CN, regular and bold, at 8 to 28 points, reaches its highest and its
// lowest ink with one of these (RowMetricsTest holds them to all of GBK). Measuring a few dozen
// characters instead of twenty thousand keeps choosing a font instant.
const QString& InkProbe();

} // namespace pageloom
