// Memory as the About box writes it: whole kilobytes in groups of three digits, " KB" after.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pageloom {

// `bytes` / 1024, truncated, with `separator` (the locale's) between groups of three digits
// and no leading zeros: 2,147,483,648 bytes with "," give "2,097,152 KB".
std::string MemoryText(std::uint64_t bytes, std::string_view separator);

} // namespace pageloom
