#include "reader/window/DesignAdvances.h"

#include <QByteArray>
#include <QPointF>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace pageloom {
namespace {

// Characters HarfBuzz or Qt may draw otherwise than by their glyph's advance when alone:
// hidden (controls, format characters, the Hangul fillers), zero-width or attached to a
// neighbour (marks), line ends, or an inline object.
bool ShapedApart(QChar c) {
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    switch (c.unicode()) {
    case 0x115F:
    case 0x1160:
    case 0x3164:
    case 0xFFA0:
    case QChar::ObjectReplacementCharacter:
        return true;
    default:
        return false;
    }
}

// The long horizontal metrics of hmtx: one advance per glyph up to numberOfHMetrics (hhea).
std::vector<uint16_t> ReadAdvances(const QRawFont& raw) {
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray hmtx = raw.fontTable("hmtx");
    if (hhea.size() < 36)
        return {};
    const auto count = qFromBigEndian<quint16>(hhea.constData() + 34);
    if (count == 0 || hmtx.size() < 4 * qsizetype{count})
        return {};
    std::vector<uint16_t> advances(count);
    for (std::size_t g = 0; g < count; ++g)
        advances[g] = qFromBigEndian<quint16>(hmtx.constData() + 4 * g);
    return advances;
}

// Whether the engine gives `raw` its design advances: true when a glyph whose design advance
// falls well inside a pixel comes back with a fraction. A hinted advance is whole pixels. The
// pixel size is taken as it is and rounded, as FreeType rounds it for fonts that ask so.
bool LaidOutByDesign(const QRawFont& raw, const std::vector<uint16_t>& advances) {
    const qreal size = raw.pixelSize();
    auto inside = [&](uint16_t advance, qreal pixels) {
        const qreal design = advance * pixels / raw.unitsPerEm();
        const qreal fraction = design - std::floor(design);
        return fraction >= 0.1 && fraction <= 0.9;
    };
    for (quint32 glyph = 1; glyph < advances.size(); ++glyph) {
        if (!inside(advances[glyph], size) || !inside(advances[glyph], std::round(size)))
            continue;
        QPointF advance;
        if (!raw.advancesForGlyphIndexes(&glyph, &advance, 1))
            return false;
        return advance.x() != std::floor(advance.x());
    }
    return false;
}

} // namespace

DesignAdvances::DesignAdvances(const QFont& font) : raw_(QRawFont::fromFont(font)) {
    if (!raw_.isValid() || raw_.unitsPerEm() <= 0 || !raw_.fontTable("fvar").isEmpty())
        return;
    std::vector<uint16_t> advances = ReadAdvances(raw_);
    if (LaidOutByDesign(raw_, advances))
        advances_ = std::move(advances);
}

int DesignAdvances::Of(QChar c) const {
    if (advances_.empty() || ShapedApart(c))
        return -1;
    quint32 glyph = 0;
    int glyphs = 1;
    if (!raw_.glyphIndexesForChars(&c, 1, &glyph, &glyphs) || glyphs != 1 || glyph == 0)
        return -1;
    return advances_[std::min<std::size_t>(glyph, advances_.size() - 1)];
}

} // namespace pageloom
