/*
 * Writes truncated kilobytes, grouping the digits from the right.
 */
#include "reader/engine/text/MemoryText.h"

namespace pageloom {

std::string MemoryText(std::uint64_t bytes, std::string_view separator) {
    const std::string digits = std::to_string(bytes / 1024);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // With seven digits, i = 1 and i = 4 leave 6 and 3 digits: 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text + " KB";
}

} // namespace pageloom
