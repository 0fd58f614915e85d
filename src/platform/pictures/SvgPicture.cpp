/*
 * Checks that an SVG document links to nothing outside itself, then draws it into an image.
 * RenderSvg runs IsSelfContainedSvg first and reads the document with QSvgRenderer. It takes the
 * document's natural size and passes it through FitPictureSize. It then paints the document onto a
 * transparent premultiplied ARGB image.
 */
#include "platform/pictures/SvgPicture.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace pageloom {
namespace {

// Blanks around the link are trimmed first, so " #a" counts as local. "data:" matches in any case,
// so "DATA:image/png;..." also counts.
bool IsLocalLink(QStringView link) {
    const QStringView trimmed = link.trimmed();
    return trimmed.startsWith(u'#') || trimmed.startsWith(u"data:", Qt::CaseInsensitive);
}

} // namespace

// Each XML token is looked at once in order. The first entity declaration, entity reference,
// processing instruction or outside href ends the scan with false.
bool IsSelfContainedSvg(std::string_view svg) {
    QXmlStreamReader xml(QByteArray::fromRawData(svg.data(), static_cast<qsizetype>(svg.size())));
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // A declaration naming its type is fine (nothing is fetched for it); one that
            // declares entities is not.
            if (!xml.entityDeclarations().isEmpty() || !xml.notationDeclarations().isEmpty())
                return false;
            break;
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            return false;
        case QXmlStreamReader::StartElement:
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                // name() is the local name without its prefix, so both href and xlink:href are
                // checked.
                if (attribute.name() == u"href" && !IsLocalLink(attribute.value()))
                    return false;
            }
            break;
        default:
            break;
        }
    }
    // Malformed or truncated XML ends the loop with an error and is refused.
    return !xml.hasError();
}

QSize FitPictureSize(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return {};
    // For 8000 x 2000 the scale is 4096 / 8000 = 0.512, giving 4096 x 1024. A 300 x 200 picture
    // keeps scale 1 and is never enlarged.
    const double scale = std::min(1.0, MaxPictureSide / std::max(width, height));
    const auto side = [scale](double length) {
        // The clamp keeps a very thin side at 1 pixel. For example, the 1 of 10000 x 1 becomes
        // 0.41 after scaling and is kept at 1.
        return std::clamp(static_cast<int>(std::lround(length * scale)), 1, MaxPictureSide);
    };
    return {side(width), side(height)};
}

QImage RenderSvg(std::string_view svg) {
    if (!IsSelfContainedSvg(svg))
        return {};
    const QByteArray document(svg.data(), static_cast<qsizetype>(svg.size()));
    QSvgRenderer renderer(document);
    if (!renderer.isValid())
        return {};
    QSizeF natural = renderer.defaultSize();
    // defaultSize is empty when the document gives no width and height, so the viewBox supplies
    // the size.
    if (natural.isEmpty())
        natural = renderer.viewBoxF().size();
    const QSize size = FitPictureSize(natural.width(), natural.height());
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

} // namespace pageloom
