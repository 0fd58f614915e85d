// HtmlToText on any bytes: no crash, the text never grows, no "<" ... ">" span survives, and
// text without markup comes back unchanged, also from inside a page.
#include "FuzzSupport.h"
#include "reader/engine/text/TextCleanup.h"

#include <algorithm>
#include <string>

using namespace pageloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const std::string text = HtmlToText(input);
    FUZZ_CHECK(text.size() <= input.size(), "every replacement and removal shortens the text");
    const std::size_t lt = text.find('<');
    FUZZ_CHECK(lt == std::string::npos || text.find('>', lt) == std::string::npos,
               "no tag is left: no '>' follows a '<'");

    // The same bytes without the characters of markup, as the body of a page. The CR LF
    // right after <body> goes with the tag.
    std::string plain(input);
    std::erase_if(plain, [](char c) { return c == '<' || c == '>' || c == '&'; });
    FUZZ_CHECK(HtmlToText(plain) == plain, "text without markup is unchanged");
    const std::string page = "<html><BODY class=x>" + plain + "</body></html>";
    const std::string body = plain.starts_with("\r\n") ? plain.substr(2) : plain;
    FUZZ_CHECK(HtmlToText(page) == body, "the tags around a text go, the text stays");
    return 0;
}
