/*
 * Builds the BIG5 tables once: which bytes a walk may start at, and the code point glibc's iconv
 * gives each lead-trail pair, with 0 where it maps none.
 */
#include "reader/engine/phrases/Big5Units.h"

#include "reader/engine/phrases/IconvCodePoint.h"

namespace pageloom {

Big5Units::Big5Units() : pairs_(94 * 157, 0) {
    // A byte that is no trail can never be a pair's second byte.
    for (int b = 0; b < 256; ++b)
        startsEveryUnit_[b] = Column(static_cast<unsigned char>(b)) < 0;
    IconvCodePoint decoder("BIG5");
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const int column = Column(static_cast<unsigned char>(trail));
            if (column < 0)
                continue;
            const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
            pairs_[(lead - 0xA1) * 157 + column] =
                decoder.Decode(std::string_view(code, 2)).value_or(0);
        }
    }
}

} // namespace pageloom
