// RtfToText on any bytes: no crash, an RTF document's text is never longer than the document,
// and any bytes written as the body of a plain document come back exactly.
#include "FuzzSupport.h"
#include "reader/engine/document/Rtf.h"

#include <string>

using namespace pageloom;

namespace {

// `text` as the body of a minimal document: the bytes RTF gives a meaning ({ } \ and control
// bytes, which include the source line ends) as \'hh escapes, the rest as they are.
std::string PlainDocument(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string rtf = "{\\rtf1 ";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '{' || c == '}' || c == '\\' || c < 0x20) {
            rtf += "\\'";
            rtf += kHex[c >> 4];
            rtf += kHex[c & 0xF];
        } else {
            rtf += ch;
        }
    }
    rtf += '}';
    return rtf;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const std::string text = RtfToText(input);
    if (input.starts_with("{\\rtf"))
        FUZZ_CHECK(text.size() <= input.size(), "the text is no longer than the document");
    else
        FUZZ_CHECK(text == input, "what is not RTF comes back as it is");

    FUZZ_CHECK(RtfToText(PlainDocument(input)) == input, "escaped body text comes back exactly");
    return 0;
}
