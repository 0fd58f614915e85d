// Any bytes as a WMF: WmfToSvg refuses them or gives an SVG document within its length limit
// that Qt SVG may draw (MetafileSvg.h): well-formed, linking nothing outside itself, no image
// at all (bitmaps never reach libwmf), and the same elements whatever its text says; libwmf
// never crashes on what passes the record check.
#include "FuzzSupport.h"
#include "MetafileSvg.h"
#include "platform/pictures/WmfToSvg.h"

using namespace pageloom;

namespace {

// The WMF with the text of every TextOut and ExtTextOut record blanked.
std::string Blanked(std::string wmf) {
    std::size_t at = wmf.size() >= 4 && fuzz::Le32(wmf, 0) == 0x9AC6CDD7 ? 22 : 0;
    for (at += 18; wmf.size() >= at && wmf.size() - at >= 6;) {
        const std::uint64_t words = fuzz::Le32(wmf, at);
        const std::uint16_t function = fuzz::Le16(wmf, at + 4);
        if (words < 3 || 2 * words > wmf.size() - at)
            break;
        const std::size_t end = at + 2 * words;
        const std::size_t parameters = at + 6;
        if (function == 0x0521 && words >= 4) // TEXTOUT
            fuzz::Blank(wmf, parameters + 2, fuzz::Le16(wmf, parameters), false, end);
        if (function == 0x0A32 && words >= 7) { // EXTTEXTOUT, after its rectangle if any
            const std::size_t text = parameters + (fuzz::Le16(wmf, parameters + 6) ? 16 : 8);
            fuzz::Blank(wmf, text, fuzz::Le16(wmf, parameters + 4), false, end);
        }
        at = end;
        if (function == 0)
            break;
    }
    return wmf;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view wmf(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> svg = WmfToSvg(wmf);
    if (svg) {
        FUZZ_CHECK(svg->size() <= MaxWmfSvgBytes, "no more text than the limit");
        FUZZ_CHECK(svg->find("<svg") != std::string::npos, "an SVG document");
        fuzz::CheckMetafileSvg(svg, WmfToSvg(Blanked(std::string(wmf))), false);
    }
    return 0;
}
