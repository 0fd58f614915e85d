// The lines of a Chinese novel in UTF-8 turned into GB18030 64 bytes at a time with AVX-512:
// blocks made only of ASCII (without NUL) and three-byte sequences whose characters have
// two-byte codes. Everything else is left to the character-by-character conversion.
#pragma once

#include <cstddef>

namespace pageloom {

// Whether this processor has the AVX-512 parts Utf8BlocksAvx512 uses (F, BW, VBMI, VBMI2, BMI2).
bool HasAvx512Blocks();

// Converts the UTF-8 at s[i..n) block by block from `i`, which must be the start of a sequence,
// writing at `out` and moving it on. Stops at the first block that holds anything else, at the
// first character without a two-byte code, or where fewer than 66 bytes remain, and returns
// where it stopped: the start of a sequence, with every byte before it converted. May write up
// to 64 bytes past the new `out`; they lie inside the MaxGb18030Size(n) bytes that the
// conversion of s[0..n) has from its start. Needs HasAvx512Blocks().
std::size_t Utf8BlocksAvx512(const unsigned char* s, std::size_t n, std::size_t i, char*& out);

} // namespace pageloom
