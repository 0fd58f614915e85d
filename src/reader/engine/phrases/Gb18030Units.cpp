/*
 * Builds the GB18030 tables once through iconv: every two-byte pair, and every four-byte code
 * below the quads_ size, with 0 wherever iconv maps nothing.
 */
#include "reader/engine/phrases/Gb18030Units.h"

#include "reader/engine/phrases/IconvCodePoint.h"

namespace pageloom {

// The quads below 0x8431A530 (linear number 39420) reach the end of the Basic Multilingual Plane.
Gb18030Units::Gb18030Units() : pairs_(126 * 191, 0), quads_(39420, 0) {
    for (int b = 0; b < 256; ++b) {
        // These bytes are neither a lead, a trail nor a four-byte digit, so a unit always starts
        // at them.
        startsEveryUnit_[b] = b < 0x30 || (b > 0x39 && b < 0x40) || b == 0x7F || b == 0xFF;
    }
    IconvCodePoint decoder("GB18030");
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
            pairs_[(lead - 0x81) * 191 + (trail - 0x40)] =
                decoder.Decode(std::string_view(code, 2)).value_or(0);
        }
    }
    for (uint32_t number = 0; number < quads_.size(); ++number) {
        // This is the inverse of Quad's numbering: number 0 gives 81 30 81 30, and number 10 gives
        // 81 30 82 30.
        const char code[] = {
            static_cast<char>(0x81 + number / 12600), static_cast<char>(0x30 + number / 1260 % 10),
            static_cast<char>(0x81 + number / 10 % 126), static_cast<char>(0x30 + number % 10)};
        quads_[number] = decoder.Decode(std::string_view(code, 4)).value_or(0);
    }
}

} // namespace pageloom
