// What the EMF and WMF targets check of the SVG a converter writes, the document Qt SVG is
// given: it is well-formed XML without a document type, entity or processing instruction;
// every link stays inside it ("#..." or inline "data:"); it shows no <image> unless the
// metafile holds a bitmap; and its elements do not depend on what the metafile's text says,
// so no text ever made one.
#pragma once

#include "FuzzSupport.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <optional>
#include <string>
#include <string_view>

namespace pageloom::fuzz {

inline std::uint32_t Le32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}
inline std::uint16_t Le16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Every unit of `bytes` from `at`, `units` long, that is not null replaced by an 'x', when the
// span lies inside `end`.
inline void Blank(std::string& bytes, std::size_t at, std::uint64_t units, bool wide,
                  std::size_t end) {
    const std::size_t width = wide ? 2 : 1;
    if (at > end || units > (end - at) / width)
        return;
    for (std::uint64_t i = 0; i < units; ++i) {
        const std::size_t p = at + i * width;
        const bool null = bytes[p] == '\0' && (!wide || bytes[p + 1] == '\0');
        if (!null) {
            bytes[p] = 'x';
            if (wide)
                bytes[p + 1] = '\0';
        }
    }
}

// The names of the elements of `svg` in document order; the properties above but the last
// checked on the way.
inline QStringList CheckedElements(const std::string& svg, bool imagesAllowed) {
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QStringList elements;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            FUZZ_CHECK(false, "no document type, entity or processing instruction");
            break;
        case QXmlStreamReader::StartElement:
            elements << xml.name().toString();
            FUZZ_CHECK(imagesAllowed || xml.name() != u"image", "no image but a bitmap");
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                const QStringView value = attribute.value().trimmed();
                if (attribute.name() == u"href")
                    FUZZ_CHECK(value.startsWith(u'#') ||
                                   value.startsWith(u"data:", Qt::CaseInsensitive),
                               "a link stays inside the document");
                if (value.contains(u"url("))
                    FUZZ_CHECK(!value.contains(QRegularExpression(R"(url\(\s*[^#\s])")),
                               "a reference stays inside the document");
            }
            break;
        default:
            break;
        }
    }
    FUZZ_CHECK(!xml.hasError(), "well-formed XML");
    return elements;
}

// Checks the SVG a converter made of a metafile against the one it made of the same metafile
// with its text blanked.
inline void CheckMetafileSvg(const std::optional<std::string>& svg,
                             const std::optional<std::string>& blanked, bool imagesAllowed) {
    if (!svg)
        return;
    const QStringList elements = CheckedElements(*svg, imagesAllowed);
    if (blanked)
        FUZZ_CHECK(CheckedElements(*blanked, imagesAllowed) == elements,
                   "the elements do not depend on the text");
}

} // namespace pageloom::fuzz
