#include "core/text/UnicodeToGb18030.h"

#include "core/text/Gb18030Table.h"
#include "core/text/Iconv.h"
#include "core/text/Utf8Blocks.h"
#include "core/text/Utf8ToGb18030Paths.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace pageloom {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t Malformed = 0xFFFFFFFF; // what Utf8Value gives for a malformed sequence

// Writes the four-byte code of linear number `number` counted from the first code `first`.
inline char* PutQuad(uint32_t number, unsigned char first, char* out) {
    out[3] = static_cast<char>(0x30 + number % 10);
    number /= 10;
    out[2] = static_cast<char>(0x81 + number % 126);
    number /= 126;
    out[1] = static_cast<char>(0x30 + number % 10);
    out[0] = static_cast<char>(first + number / 10);
    return out + 4;
}

// Writes the GB18030 of the character `c` (a scalar value of at least 0x80) at `out`.
char* Put(char32_t c, char* out) {
    if (c >= 0x10000)
        // Above the BMP GB18030 counts four-byte codes from 0x90308130 on, one per code point.
        return PutQuad(c - 0x10000, 0x90, out);
    if (const uint16_t pair = Gb18030Pair(c)) {
        out[0] = static_cast<char>(pair >> 8);
        out[1] = static_cast<char>(pair);
        return out + 2;
    }
    const uint16_t number = Gb18030QuadNumber(c);
    if (number == UnmappedQuad)
        return Put(Replacement, out);
    return PutQuad(number, 0x81, out);
}

// The scalar value of the well-formed UTF-8 sequence of `length` bytes at `s`, or Malformed
// when it is malformed there: a continuation byte missing, an overlong form, a
// surrogate or a value above U+10FFFF.
inline char32_t Utf8Value(const unsigned char* s, std::size_t length) {
    char32_t c = s[0] & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((s[k] & 0xC0) != 0x80)
            return Malformed;
        c = c << 6 | (s[k] & 0x3F);
    }
    constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return Malformed;
    return c;
}

// The two-byte code of a three-byte sequence's value `c` as it lies in memory (see
// Gb18030BytesOf), or 0 when it has none: an overlong form (below U+0800), a surrogate, a
// character with a four-byte code. `cjk` is Gb18030CjkBytes().
inline uint16_t PairBytesOf(char32_t c, const uint16_t* cjk) {
    if (c - CjkFirst < CjkCount)
        return cjk[c - CjkFirst];
    return c >= 0x800 ? Gb18030BytesOf(c) : 0;
}

// The UTF-8 conversion, with the AVX-512 blocks where `avx512` (which needs HasAvx512Blocks()).
std::size_t ConvertUtf8(std::string_view bytes, char* out, bool avx512) {
    assert(!avx512 || HasAvx512Blocks());
    const uint16_t* cjk = Gb18030CjkBytes();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    char* const start = out;
    std::size_t i = 0;
    while (i < n) {
        if (avx512 && (i = Utf8BlocksAvx512(s, n, i, out)) == n)
            break;
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            // A run of ASCII, eight bytes at a time where it can.
            *out++ = static_cast<char>(lead);
            ++i;
            while (i + 8 <= n) {
                uint64_t eight;
                std::memcpy(&eight, s + i, 8);
                if (eight & 0x8080808080808080ull)
                    break;
                std::memcpy(out, &eight, 8);
                out += 8;
                i += 8;
            }
            continue;
        }
        // A run of three-byte characters with two-byte codes: the Chinese text of a novel.
        while (i + 3 <= n && (s[i] & 0xF0) == 0xE0 && (s[i + 1] & 0xC0) == 0x80 &&
               (s[i + 2] & 0xC0) == 0x80) {
            const char32_t c = (s[i] & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
            const uint16_t pair = PairBytesOf(c, cjk);
            if (!pair)
                break;
            std::memcpy(out, &pair, 2);
            out += 2;
            i += 3;
        }
        if (i == n || s[i] < 0x80)
            continue;
        const unsigned char next = s[i];
        const std::size_t length = next >= 0xC2 && next <= 0xF4 ? Utf8LeadLength(next) : 0;
        const char32_t c = length && i + length <= n ? Utf8Value(s + i, length) : Malformed;
        if (c != Malformed) {
            out = Put(c, out);
            i += length;
        } else {
            out = Put(Replacement, out);
            i += Utf8SequenceLength(bytes.substr(i));
        }
    }
    return static_cast<std::size_t>(out - start);
}

} // namespace

std::size_t Utf8ToGb18030(std::string_view bytes, char* out) {
    return ConvertUtf8(bytes, out, HasAvx512Blocks());
}

std::size_t Utf8ToGb18030Scalar(std::string_view bytes, char* out) {
    return ConvertUtf8(bytes, out, false);
}

std::size_t Utf16ToGb18030(std::string_view bytes, bool bigEndian, char* out) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    auto unit = [&](std::size_t i) -> char16_t {
        return bigEndian ? static_cast<char16_t>(s[i] << 8 | s[i + 1])
                         : static_cast<char16_t>(s[i + 1] << 8 | s[i]);
    };
    char* const start = out;
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const char16_t u = unit(i);
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0xD800 || u > 0xDFFF) {
            out = Put(u, out);
        } else if (u <= 0xDBFF && i + 4 <= n && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            out = Put(0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00), out);
            i += 2;
        } else {
            out = Put(Replacement, out); // a surrogate alone
        }
    }
    if (i < n)
        out = Put(Replacement, out); // a byte left over
    return static_cast<std::size_t>(out - start);
}

} // namespace pageloom
