// The converter's ways through UTF-8, for the tests and benchmarks that hold them against each
// other. Other callers use Utf8ToGb18030 (UnicodeToGb18030.h), which takes the AVX-512 blocks
// (Utf8Blocks.h) where HasAvx512Blocks() and the scalar table elsewhere.
#pragma once

#include <cstddef>
#include <string_view>

namespace pageloom {

// Utf8ToGb18030 by the scalar table alone, on any processor: the same text, with the same room
// needed at `out`.
std::size_t Utf8ToGb18030Scalar(std::string_view bytes, char* out);

} // namespace pageloom
