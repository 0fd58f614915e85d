// LineList on any bytes, against a slow reference that splits at each CR LF, lone CR and lone
// LF; and a list rewritten by position reads back line for line.
#include "FuzzSupport.h"
#include "shelf/engine/ShelfLists.h"

#include <string>
#include <vector>

using namespace pageloom;

namespace {

std::vector<std::string> ReferenceLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false; // a line has begun and not ended
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open)
        lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const LineList list(input);
    const std::vector<std::string> reference = ReferenceLines(input);
    FUZZ_CHECK(list.Count() == static_cast<int>(reference.size()),
               "as many lines as the reference");
    for (int i = 0; i < list.Count(); ++i)
        FUZZ_CHECK(list.Line(i) == reference[i], "each line as the reference reads it");

    const int positions = list.Count() + 1;
    const LineList reread(list.Text(positions));
    for (int i = 0; i < positions; ++i)
        FUZZ_CHECK(reread.Line(i) == list.Line(i), "a rewritten list reads back line for line");
    return 0;
}
