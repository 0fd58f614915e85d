// Which characters of a font are as wide as each other, read from the font's tables instead of
// laid out one by one.
//
// Qt's FreeType engine lays a scalable font out either by its design advances (the advance in
// the font's hmtx table scaled to the pixel size, unhinted: slight or no hinting) or by hinted
// advances (whole pixels found glyph by glyph: medium or full hinting). In the first case the
// width Qt gives one character alone depends on nothing but the design advance of the glyph
// the font maps it to: characters with equal design advances are equally wide, and laying out
// one of them measures them all. Loading a glyph through FreeType (and its hinter) is what
// makes a layout dear; reading a design advance costs a table look-up.
//
// Of() answers only where that holds:
// - the engine lays the font out by design advances: it is asked the advance of a glyph whose
//   design advance is a fraction of a pixel at this size, which hinting would make whole;
// - the font has no variations (fvar), whose deltas differ glyph by glyph;
// - the font itself maps the character (for one it lacks Qt takes another font);
// - shaping leaves a lone character as the font maps it: no control, format or mark
//   character, no separator or filler that HarfBuzz or Qt treats apart.
// One thing is taken from the fonts rather than checked: their default OpenType features do
// not replace or move a glyph standing alone. The reader's fonts (Noto Serif and Sans CJK SC,
// AR PL UMing, UKai) hold it for every GBK character (PageMeasureTest).
#pragma once

#include <QChar>
#include <QFont>
#include <QRawFont>

#include <cstdint>
#include <vector>

namespace pageloom {

class DesignAdvances {
public:
    // Answers -1 for every character.
    DesignAdvances() = default;
    // Reads the tables of the font Qt uses first for `font` (its primary font, before any
    // fallback) and checks how the engine lays it out: one glyph load.
    explicit DesignAdvances(const QFont& font);

    // The design advance, in font units, of the glyph `c` is drawn with when it stands alone,
    // or -1 when `c` must be laid out itself.
    int Of(QChar c) const;
    // Whether Of() answers for any character at all.
    bool Usable() const { return !advances_.empty(); }

private:
    QRawFont raw_;
    // The advance of each glyph with its own entry in hmtx; the glyphs after the last share its
    // advance. Empty when the font is not laid out by design advances.
    std::vector<uint16_t> advances_;
};

} // namespace pageloom
