// Any bytes as an EMF: EmfToSvg refuses them or gives an SVG document within its length limit
// that Qt SVG may draw (MetafileSvg.h): well-formed, linking nothing outside itself, no image
// without a bitmap record, and the same elements whatever its text and face names say;
// libemf2svg never crashes on what passes the record check.
#include "FuzzSupport.h"
#include "MetafileSvg.h"
#include "platform/pictures/EmfToSvg.h"

using namespace pageloom;

namespace {

bool IsBitmapRecord(std::uint32_t type) {
    switch (type) {
    case 76:  // BITBLT
    case 77:  // STRETCHBLT
    case 78:  // MASKBLT
    case 79:  // PLGBLT
    case 80:  // SETDIBITSTODEVICE
    case 81:  // STRETCHDIBITS
    case 93:  // CREATEMONOBRUSH
    case 94:  // CREATEDIBPATTERNBRUSHPT
    case 114: // ALPHABLEND
    case 116: // TRANSPARENTBLT
        return true;
    default:
        return false;
    }
}

// The EMF with every text and face name blanked; whether it holds a bitmap record.
std::string Blanked(std::string emf, bool& bitmaps) {
    bitmaps = false;
    for (std::size_t at = 0; emf.size() - at >= 8;) {
        const std::uint32_t type = fuzz::Le32(emf, at);
        const std::uint32_t size = fuzz::Le32(emf, at + 4);
        if (size < 8 || size > emf.size() - at)
            break;
        const std::size_t end = at + size;
        bitmaps = bitmaps || IsBitmapRecord(type);
        if (type == 82 && size >= 104) // EXTCREATEFONTINDIRECTW: the face name
            fuzz::Blank(emf, at + 40, 32, true, end);
        // EXTTEXTOUTA, EXTTEXTOUTW, unless the text is glyph indexes (never drawn) or overlaps
        // the fields
        const bool glyphs = size >= 56 && (fuzz::Le32(emf, at + 52) & 0x10) != 0;
        if ((type == 83 || type == 84) && size >= 56 && !glyphs && fuzz::Le32(emf, at + 48) >= 56)
            fuzz::Blank(emf, at + fuzz::Le32(emf, at + 48), fuzz::Le32(emf, at + 44), type == 84,
                        end);
        if (type == 108 && size >= 36) { // SMALLTEXTOUT
            const std::uint32_t options = fuzz::Le32(emf, at + 20);
            fuzz::Blank(emf, at + 36 + (options & 0x100 ? 0 : 16), fuzz::Le32(emf, at + 16),
                        (options & 0x200) == 0, end);
        }
        at = end;
        if (type == 14)
            break;
    }
    return emf;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view emf(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> svg = EmfToSvg(emf);
    if (svg) {
        FUZZ_CHECK(svg->size() <= MaxEmfSvgBytes, "no more text than the limit");
        FUZZ_CHECK(svg->find("<svg") != std::string::npos, "an SVG document");
        bool bitmaps = false;
        const std::string blanked = Blanked(std::string(emf), bitmaps);
        const std::optional<std::string> other = EmfToSvg(blanked);
        FUZZ_CHECK(other, "the same EMF with other text converts too");
        fuzz::CheckMetafileSvg(svg, other, bitmaps);
    }
    return 0;
}
