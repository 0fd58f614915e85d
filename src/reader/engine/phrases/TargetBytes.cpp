/*
 * Turns converted code points into target bytes. Big5() and Gb18030() fill a table with a packed
 * byte string for each of the 65,536 code points of the Basic Multilingual Plane. Encode copies
 * four bytes from that table per code point and advances by the stored length. Above that plane it
 * computes GB18030 four-byte codes, and it restores raw bytes as they were.
 */
#include "reader/engine/phrases/TargetBytes.h"

#include "core/text/GbBig5.h"
#include "core/text/UnicodeToGb18030.h"
#include "reader/engine/phrases/CodeUnits.h"
#include "reader/engine/phrases/IconvCodePoint.h"

#include <cassert>
#include <cstring>

namespace pageloom {
namespace {

// Up to four bytes go in the low word and their count sits above bit 32, so one read gives both.
uint64_t Packed(std::string_view bytes) {
    assert(!bytes.empty() && bytes.size() <= 4);
    uint32_t low = 0;
    std::memcpy(&low, bytes.data(), bytes.size());
    return uint64_t{bytes.size()} << 32 | low;
}

// The GB18030 bytes of a code point of the Basic Multilingual Plane.
std::string Gb18030Of(char32_t c) {
    char utf8[3];
    std::size_t length;
    // Hand-made UTF-8 of one, two or three bytes, the form that Utf8ToGb18030 takes.
    if (c < 0x80) {
        return std::string(1, static_cast<char>(c));
    } else if (c < 0x800) {
        utf8[0] = static_cast<char>(0xC0 | c >> 6);
        utf8[1] = static_cast<char>(0x80 | (c & 0x3F));
        length = 2;
    } else {
        utf8[0] = static_cast<char>(0xE0 | c >> 12);
        utf8[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (c & 0x3F));
        length = 3;
    }
    char out[MaxGb18030Size(3)];
    return std::string(out, Utf8ToGb18030(std::string_view(utf8, length), out));
}

// The four-byte GB18030 code of a code point above the Basic Multilingual Plane, in memory order.
uint32_t SupplementaryQuad(char32_t c) {
    // Mixed radix, last byte first: digits of 10, 126 and 10, with the rest added to the lead
    // byte; for U+10000 the number is 0 and the bytes are 0x90 0x30 0x81 0x30, and U+10001 ends in
    // 0x31.
    uint32_t number = c - 0x10000;
    unsigned char bytes[4];
    bytes[3] = static_cast<unsigned char>(0x30 + number % 10);
    number /= 10;
    bytes[2] = static_cast<unsigned char>(0x81 + number % 126);
    number /= 126;
    bytes[1] = static_cast<unsigned char>(0x30 + number % 10);
    bytes[0] = static_cast<unsigned char>(0x90 + number / 10);
    uint32_t quad;
    std::memcpy(&quad, bytes, 4);
    return quad;
}

} // namespace

TargetBytes TargetBytes::Big5() {
    TargetBytes target;
    IconvCodePoint big5("BIG5");
    for (char32_t c = 0; c < 0x10000; ++c) {
        // ASCII stays one byte; other characters take iconv's BIG5 bytes when iconv has them, and
        // otherwise their GB18030 bytes mapped through GBToBIG5.
        if (c < 0x80) {
            target.plane_[c] = Packed(std::string(1, static_cast<char>(c)));
        } else if (std::optional<std::string> bytes = big5.Encode(c)) {
            target.plane_[c] = Packed(*bytes);
        } else {
            target.plane_[c] = Packed(GBToBIG5(Gb18030Of(c)));
        }
    }
    return target;
}

TargetBytes TargetBytes::Gb18030() {
    TargetBytes target;
    for (char32_t c = 0; c < 0x10000; ++c)
        target.plane_[c] = Packed(Gb18030Of(c));
    return target;
}

void TargetBytes::Encode(std::u32string_view text, std::string& out) const {
    std::size_t size = out.size();
    // Four bytes at most per code point, and each is stored as four bytes.
    out.resize(size + 4 * text.size());
    char* at = out.data() + size;
    for (const char32_t c : text) {
        if (c < 0x10000) {
            const uint64_t entry = plane_[c];
            std::memcpy(at, &entry, 4);
            // Only the stored length counts; the spare bytes copied are overwritten by the next
            // character or cut off by the final resize.
            at += entry >> 32;
        } else if (c < RawByteBase) {
            const uint32_t quad = SupplementaryQuad(c);
            std::memcpy(at, &quad, 4);
            at += 4;
        } else {
            *at++ = static_cast<char>(RawByteOf(c));
        }
    }
    out.resize(at - out.data());
}

} // namespace pageloom
