// Any bytes as a WMF: WmfToSvg refuses them or gives an SVG document within its length limit;
// libwmf never crashes on what passes the record check.
#include "FuzzSupport.h"
#include "platform/pictures/WmfToSvg.h"

using namespace pageloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view wmf(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> svg = WmfToSvg(wmf);
    if (svg) {
        FUZZ_CHECK(svg->size() <= MaxWmfSvgBytes, "no more text than the limit");
        FUZZ_CHECK(svg->find("<svg") != std::string::npos, "an SVG document");
    }
    return 0;
}
