// SmartParagraphs with the reader's punctuation lists on any bytes: only line breaks and
// indents change, the growth is bounded by the indents, and on text whose line ends are normal
// (as the pipeline hands it over) a second pass changes nothing.
#include "FuzzSupport.h"
#include "reader/engine/text/TextCleanup.h"

#include <algorithm>
#include <string>

using namespace pageloom;

namespace {

// The text without what paragraphing may add or remove: line ends and the bytes of "　".
std::string Words(std::string_view text) {
    std::string rest(text);
    std::erase_if(rest, [](char c) { return c == '\r' || c == '\n' || c == '\xA1'; });
    return rest;
}

std::size_t CrLfCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

void CheckParagraphs(std::string_view text, const std::string& paragraphs) {
    FUZZ_CHECK(Words(paragraphs) == Words(text), "only breaks and indents change");
    // A break is kept, dropped (-2 bytes) or kept with a "　　" indent (+4 bytes).
    FUZZ_CHECK(paragraphs.size() <= text.size() + 4 * CrLfCount(text),
               "at most one indent a break");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    CheckParagraphs(input, SmartParagraphs(input, ListChap1, ListChap2));

    const std::string normal = NormalizeLineBreaks(std::string(input));
    const std::string once = SmartParagraphs(normal, ListChap1, ListChap2);
    CheckParagraphs(normal, once);
    FUZZ_CHECK(SmartParagraphs(once, ListChap1, ListChap2) == once,
               "paragraphs made once stay as they are");
    return 0;
}
