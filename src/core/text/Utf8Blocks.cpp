#include "core/text/Utf8Blocks.h"

#include "core/text/Gb18030Table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace pageloom {
namespace {

#define AVX512_BLOCKS                                                                              \
    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))

// The bytes of half 0 or 1 of `v`, one to a 16-bit lane.
AVX512_BLOCKS inline __m512i Widen(__m512i v, unsigned half) {
    // (The zeroing forms: GCC 12 warns of the undefined lanes of the plain ones.)
    return _mm512_maskz_cvtepu8_epi16(0xFFFFFFFF, half
                                                      ? _mm512_maskz_extracti64x4_epi64(0xF, v, 1)
                                                      : _mm512_maskz_extracti64x4_epi64(0xF, v, 0));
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

namespace {

// What one block holds: one or two parts of 64 bytes, their characters' starts, which
// characters take two bytes in GB18030, and where their bytes are in the table, packed to the
// front. Two parts make one block so that its codes are gathered 16 at a time with fewer lanes
// left over.
struct Block {
    std::size_t at = 0;
    uint64_t starts[2] = {};        // of each part
    unsigned counts[2] = {};        // characters in each part
    unsigned __int128 twoBytes = 0; // one bit per character, in order
    unsigned count() const { return counts[0] + counts[1]; }
    // 64 or 128: a part holds at least 20 characters, so a second part read is never empty.
    std::size_t length() const { return counts[1] ? 128 : 64; }
    // Where each character's bytes are in Gb18030PairBytes (0, NUL's zero, for a character
    // whose block has no row), packed to the front; the rest may hold anything.
    alignas(64) uint16_t places[128 + 32];
};

// Where each block of 256 code points has its row in Gb18030PairBytes, held in registers: the
// blocks 64 * q to 64 * q + 63 in rows[2 * q] and rows[2 * q + 1].
struct PairRows {
    __m512i rows[8];
};

AVX512_BLOCKS inline PairRows LoadPairRows() {
    PairRows loaded;
    for (int k = 0; k < 8; ++k)
        loaded.rows[k] = _mm512_loadu_si512(Gb18030PairBlocks + 32 * k);
    return loaded;
}

// Where the 32 code points `points` have their bytes in Gb18030PairBytes (see Block::places).
AVX512_BLOCKS inline __m512i PlacesOf(__m512i points, const PairRows& pairRows) {
    const __m512i block = _mm512_srli_epi16(points, 8);
    __m512i row = _mm512_permutex2var_epi16(pairRows.rows[0], block, pairRows.rows[1]);
    for (int q = 1; q < 4; ++q)
        row = _mm512_mask_blend_epi16(
            _mm512_cmpge_epu16_mask(block, _mm512_set1_epi16(short(64 * q))), row,
            _mm512_permutex2var_epi16(pairRows.rows[2 * q], block, pairRows.rows[2 * q + 1]));
    const __m512i place = _mm512_or_si512(_mm512_slli_epi16(row, 8),
                                          _mm512_and_si512(points, _mm512_set1_epi16(0xFF)));
    return _mm512_maskz_mov_epi16(_mm512_cmpge_epi16_mask(row, _mm512_setzero_si512()), place);
}

// Reads the 64 bytes at s[at..at+64) as part `part` of `block` when they hold only ASCII
// (without NUL) and whole three-byte sequences, the first `carry` bytes continuing the last
// character before them (those that start in the last two bytes are completed from the next two
// bytes, which must be there). Gives the carry of the next 64 bytes, or false when they do not
// qualify.
AVX512_BLOCKS inline bool ReadPart(const unsigned char* s, std::size_t at, uint64_t carry,
                                   const PairRows& pairRows, Block& block, int part,
                                   uint64_t& nextCarry) {
    const __m512i bytes = _mm512_loadu_si512(s + at);
    const uint64_t ascii = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8(1)),
                                                  _mm512_set1_epi8(0x7F)); // 1..0x7F
    const uint64_t lead = _mm512_cmpeq_epi8_mask(
        _mm512_and_si512(bytes, _mm512_set1_epi8(char(0xF0))), _mm512_set1_epi8(char(0xE0)));
    const uint64_t follow = _mm512_cmpeq_epi8_mask(
        _mm512_and_si512(bytes, _mm512_set1_epi8(char(0xC0))), _mm512_set1_epi8(char(0x80)));
    const uint64_t carryOut = (lead >> 62 & 1) | (lead >> 63) * 3;
    const uint64_t followsBeyond =
        ((s[at + 64] & 0xC0) == 0x80) | uint64_t{(s[at + 65] & 0xC0) == 0x80} << 1;
    const uint64_t bad = ~(ascii | lead | follow) | (follow ^ (lead << 1 | lead << 2 | carry));
    if (bad | (carryOut & ~followsBeyond))
        return false;
    nextCarry = carryOut;

    const uint64_t starts = ascii | lead;
    const unsigned before = part ? block.counts[0] : 0;
    const auto count = static_cast<unsigned>(_mm_popcnt_u64(starts));
    const uint64_t asciiChars = _pext_u64(ascii, starts);
    block.starts[part] = starts;
    block.counts[part] = count;
    block.twoBytes |= static_cast<unsigned __int128>(~asciiChars & _bzhi_u64(~0ull, count))
                      << before;
    // Each character's first three bytes, packed to the front, then its code point from them.
    const __m512i first = _mm512_maskz_compress_epi8(starts, bytes);
    const __m512i second = _mm512_maskz_compress_epi8(starts, _mm512_loadu_si512(s + at + 1));
    const __m512i third = _mm512_maskz_compress_epi8(starts, _mm512_loadu_si512(s + at + 2));
    const __m512i low6 = _mm512_set1_epi16(0x3F);
    for (unsigned half = 0; half < 2 && 32 * half < count; ++half) {
        const __m512i b0 = Widen(first, half), b1 = Widen(second, half), b2 = Widen(third, half);
        __m512i point =
            _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi16(b0, 12),
                                            _mm512_slli_epi16(_mm512_and_si512(b1, low6), 6)),
                            _mm512_and_si512(b2, low6));
        const auto ascii32 = static_cast<__mmask32>(asciiChars >> (32 * half));
        point = _mm512_mask_blend_epi16(ascii32, point, b0);
        // An overlong form reads as a surrogate, which has no code.
        const __mmask32 overlong =
            ~ascii32 & _mm512_cmplt_epu16_mask(point, _mm512_set1_epi16(0x800));
        point = _mm512_mask_blend_epi16(overlong, point, _mm512_set1_epi16(short(0xD800)));
        _mm512_storeu_si512(block.places + before + 32 * half, PlacesOf(point, pairRows));
    }
    return true;
}

// Reads the block at `at`: its first part, and its second when that qualifies too and there is
// room for it before `n`. False when not even the first part qualifies.
AVX512_BLOCKS inline bool ReadBlock(const unsigned char* s, std::size_t n, std::size_t at,
                                    uint64_t carry, const PairRows& pairRows, Block& block,
                                    uint64_t& nextCarry) {
    block.at = at;
    block.counts[1] = 0;
    block.twoBytes = 0;
    if (at + 66 > n || !ReadPart(s, at, carry, pairRows, block, 0, nextCarry))
        return false;
    if (at + 64 + 66 <= n)
        ReadPart(s, at + 64, nextCarry, pairRows, block, 1, nextCarry);
    return true;
}

// Where the `k`th character of the block starts.
AVX512_BLOCKS inline std::size_t StartOf(const Block& block, unsigned k) {
    const int part = k >= block.counts[0];
    const unsigned inPart = k - (part ? block.counts[0] : 0);
    return block.at + 64 * part + _tzcnt_u64(_pdep_u64(uint64_t{1} << inPart, block.starts[part]));
}

// Writes the block's characters from the `from`th on at `out` one after another as far as they
// have two-byte codes; gives how many of the block's characters are written then.
inline unsigned WriteCharacters(const Block& block, unsigned from, char*& out) {
    // Local copies: the writes through `o` could otherwise be taken to change them.
    const uint16_t* places = block.places;
    const unsigned count = block.count();
    unsigned __int128 twoBytes = block.twoBytes >> from;
    char* o = out;
    unsigned k = from;
    for (; k < count; ++k, twoBytes >>= 1) {
        const uint16_t code = Gb18030PairBytes[places[k]];
        if (code == 0)
            break;
        std::memcpy(o, &code, 2);
        o += 1 + (twoBytes & 1);
    }
    out = o;
    return k;
}

// The codes of the first `count` (at most 16) of the characters whose places are at `places`,
// and zeros.
AVX512_BLOCKS inline __m256i Codes(const uint16_t* places, unsigned count) {
    if (count == 0)
        return _mm256_setzero_si256();
    const __m512i index = _mm512_maskz_cvtepu16_epi32(
        0xFFFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(places)));
    // Each lane reads two codes (the table has one to spare at its end) and keeps the first.
    const __m512i read = _mm512_mask_i32gather_epi32(
        _mm512_setzero_si512(), static_cast<__mmask16>(_bzhi_u32(~0u, std::min(count, 16u))), index,
        Gb18030PairBytes, 2);
    return _mm512_maskz_cvtepi32_epi16(0xFFFF, read);
}

// The same with the codes of 16 characters read at once, and the bytes of 32 packed together at
// once; the characters go one by one only when one of them has no two-byte code. May write up
// to 64 bytes past the new `out`.
AVX512_BLOCKS inline unsigned WriteBlock(const Block& block, char*& out) {
    char* o = out;
    const unsigned count = block.count();
    for (unsigned from = 0; from < count; from += 32) {
        const unsigned inHalf = std::min(32u, count - from);
        // (The zeroing forms: GCC 12 warns of the undefined lanes of the plain ones.)
        const __m512i low = _mm512_maskz_inserti64x4(0xFF, _mm512_setzero_si512(),
                                                     Codes(block.places + from, inHalf), 0);
        const __m512i codes = _mm512_maskz_inserti64x4(
            0xFF, low, Codes(block.places + from + 16, inHalf > 16 ? inHalf - 16 : 0), 1);
        if (_mm512_mask_testn_epi16_mask(static_cast<__mmask32>(_bzhi_u32(~0u, inHalf)), codes,
                                         codes)) {
            out = o;
            return WriteCharacters(block, from, out);
        }
        const uint64_t keep =
            (0x5555555555555555ull |
             _pdep_u64(static_cast<uint64_t>(block.twoBytes >> from), 0xAAAAAAAAAAAAAAAAull)) &
            _bzhi_u64(~0ull, 2 * inHalf);
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(keep, codes));
        o += _mm_popcnt_u64(keep);
    }
    out = o;
    return count;
}

} // namespace

// Each block is read (checked, its characters packed to the front and their places in the table
// found) one step ahead of writing it (their codes gathered from Gb18030PairBytes), so that the
// places are in the cache, not still on their way, when the gather reads them.
AVX512_BLOCKS std::size_t Utf8BlocksAvx512(const unsigned char* s, std::size_t n, std::size_t i,
                                           char*& out) {
    const PairRows pairRows = LoadPairRows();
    Block blocks[2];
    uint64_t carry = 0; // the next block's first bytes that continue this block's last character
    if (!ReadBlock(s, n, i, 0, pairRows, blocks[0], carry))
        return i;
    for (int current = 0;; current ^= 1) {
        const Block& block = blocks[current];
        const std::size_t next = block.at + block.length();
        const bool more = ReadBlock(s, n, next, carry, pairRows, blocks[current ^ 1], carry);
        if (const unsigned written = WriteBlock(block, out); written < block.count())
            return StartOf(block, written);
        if (!more)
            return next + _mm_popcnt_u64(carry);
    }
}

} // namespace pageloom
