#include "core/text/Utf8Blocks.h"

#include "core/text/Gb18030Table.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace pageloom {
namespace {

// The GB18030 bytes of every BMP character as they lie in memory (lead byte first, read as a
// little-endian number): ASCII as its own byte and a zero, two-byte codes as themselves, and
// 0 for a character without a two-byte code. NUL reads 1, never used: NUL is no block byte, so
// the padding of a block's code points (zeros) never looks like a character without a code.
const uint16_t* BmpCodesInOrder() {
    static const auto* table = [] {
        static uint16_t codes[0x10000];
        codes[0] = 1;
        for (char32_t c = 1; c < 0x80; ++c)
            codes[c] = static_cast<uint16_t>(c);
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
            const uint16_t pair = surrogate ? 0 : Gb18030Pair(c);
            codes[c] = static_cast<uint16_t>(pair >> 8 | pair << 8);
        }
        return codes;
    }();
    return table;
}

#define AVX512_BLOCKS                                                                              \
    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))

// The 32 bytes at `p`, one to a 16-bit lane.
AVX512_BLOCKS inline __m512i Widen(const unsigned char* p) {
    return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}

} // namespace

bool HasAvx512Blocks() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") &&
                                                       __builtin_cpu_supports("avx512bw") &&
                                                       __builtin_cpu_supports("avx512vbmi") &&
                                                       __builtin_cpu_supports("avx512vbmi2") &&
                                                       __builtin_cpu_supports("bmi2"));
    return has;
}

// A block is the 64 bytes at `i`. Its character starts (ASCII bytes and three-byte leads) are
// found with masks, the sequences' code points are built for all 64 places at once and packed
// to the front, the codes are read from the table one after another, and each character's one
// or two bytes are packed together again. A character that starts in a block's last two bytes
// takes its continuation bytes from the next block, which then skips them (`carry`).
AVX512_BLOCKS std::size_t Utf8BlocksAvx512(const unsigned char* s, std::size_t n, std::size_t i,
                                           char*& out) {
    const uint16_t* table = BmpCodesInOrder();
    alignas(64) uint16_t points[128] = {}; // a block's code points, packed, then zeros
    alignas(64) uint16_t codes[128];
    uint64_t carry = 0; // the block's first bytes that continue the previous block's last character
    while (i + 66 <= n) {
        const __m512i bytes = _mm512_loadu_si512(s + i);
        const uint64_t ascii = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8(1)),
                                                      _mm512_set1_epi8(0x7F)); // 1..0x7F
        const uint64_t lead = _mm512_cmpeq_epi8_mask(
            _mm512_and_si512(bytes, _mm512_set1_epi8(char(0xF0))), _mm512_set1_epi8(char(0xE0)));
        const uint64_t follow = _mm512_cmpeq_epi8_mask(
            _mm512_and_si512(bytes, _mm512_set1_epi8(char(0xC0))), _mm512_set1_epi8(char(0x80)));
        const uint64_t nextCarry = (lead >> 62 & 1) | (lead >> 63) * 3;
        const uint64_t followsBeyond =
            ((s[i + 64] & 0xC0) == 0x80) | uint64_t{(s[i + 65] & 0xC0) == 0x80} << 1;
        const uint64_t bad = ~(ascii | lead | follow) | (follow ^ (lead << 1 | lead << 2 | carry));
        if (bad | (nextCarry & ~followsBeyond))
            break;

        const uint64_t starts = ascii | lead;
        unsigned count = 0;
        for (int half = 0; half < 2; ++half) {
            const unsigned char* at = s + i + 32 * half;
            const __m512i b0 = Widen(at), b1 = Widen(at + 1), b2 = Widen(at + 2);
            const __m512i low6 = _mm512_set1_epi16(0x3F);
            __m512i point =
                _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi16(b0, 12),
                                                _mm512_slli_epi16(_mm512_and_si512(b1, low6), 6)),
                                _mm512_and_si512(b2, low6));
            const auto shift = 32 * half;
            point = _mm512_mask_blend_epi16(static_cast<__mmask32>(ascii >> shift), point, b0);
            // An overlong form reads as a surrogate, which has no code.
            const __mmask32 overlong = static_cast<__mmask32>(lead >> shift) &
                                       _mm512_cmplt_epu16_mask(point, _mm512_set1_epi16(0x800));
            point = _mm512_mask_blend_epi16(overlong, point, _mm512_set1_epi16(short(0xD800)));
            const auto here = static_cast<__mmask32>(starts >> shift);
            _mm512_storeu_si512(points + count, _mm512_maskz_compress_epi16(here, point));
            count += _mm_popcnt_u32(here);
        }

        bool missing = false;
        for (unsigned k = 0; k < ((count + 7) & ~7u); ++k) {
            codes[k] = table[points[k]];
            missing |= codes[k] == 0;
        }
        if (missing)
            break;

        const uint64_t twoBytes = ~_pext_u64(ascii, starts); // per character
        char* o = out;
        for (unsigned half = 0; half < 2 && 32 * half < count; ++half) {
            const unsigned inHalf = count - 32 * half;
            const uint64_t keep = (0x5555555555555555ull |
                                   _pdep_u64(twoBytes >> (32 * half), 0xAAAAAAAAAAAAAAAAull)) &
                                  (inHalf >= 32 ? ~0ull : _bzhi_u64(~0ull, 2 * inHalf));
            _mm512_storeu_si512(
                o, _mm512_maskz_compress_epi8(keep, _mm512_load_si512(codes + 32 * half)));
            o += _mm_popcnt_u64(keep);
        }
        out = o;
        i += 64;
        carry = nextCarry;
    }
    return i + _mm_popcnt_u64(carry);
}

} // namespace pageloom
