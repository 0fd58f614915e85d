// Any bytes as an EMF: EmfToSvg refuses them or gives an SVG document within its length limit;
// libemf2svg never crashes on what passes the record check.
#include "FuzzSupport.h"
#include "platform/pictures/EmfToSvg.h"

using namespace pageloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view emf(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> svg = EmfToSvg(emf);
    if (svg) {
        FUZZ_CHECK(svg->size() <= MaxEmfSvgBytes, "no more text than the limit");
        FUZZ_CHECK(svg->find("<svg") != std::string::npos, "an SVG document");
    }
    return 0;
}
