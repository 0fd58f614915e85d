// The source text's bytes walked as units: a character of its encoding, or bytes that are no
// character and pass through as they are (each carried as a raw-byte code point above U+10FFFF,
// which no dictionary key holds). Decoders for GB18030 and BIG5 implement UnitDecoder.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pageloom {

inline constexpr char32_t RawByteBase = 0x110000;
inline char32_t RawByte(unsigned char byte) {
    return RawByteBase + byte;
}
// The raw byte code point `c` stands for; requires c >= RawByteBase.
inline unsigned char RawByteOf(char32_t c) {
    return static_cast<unsigned char>(c - RawByteBase);
}

// What a unit is made of; NoCharacter when its bytes are no character.
inline constexpr char32_t NoCharacter = 0xFFFFFFFF;

struct CodeUnit {
    std::size_t length = 1; // bytes
    bool decided = true;    // the unit stays the same whatever bytes follow those given
    char32_t character = NoCharacter;
};

class UnitDecoder {
public:
    virtual ~UnitDecoder() = default;

    // The unit that starts at bytes[i] as far as `bytes` tell (the end of `bytes` ends the
    // text; `decided` says whether more bytes could change it). Requires i < bytes.size().
    virtual CodeUnit At(std::string_view bytes, std::size_t i) const = 0;

    // Appends the code points of the units that start in [from, to) to `out` and returns where
    // the unit after them starts (at most three bytes past `to`). Requires `from` to be where a
    // unit starts and to <= bytes.size().
    virtual std::size_t Decode(std::string_view bytes, std::size_t from, std::size_t to,
                               std::u32string& out) const = 0;

    // True when `byte` is never a unit's second or later byte, so wherever it stands in a text
    // a unit starts there: the walk can begin at it.
    bool StartsEveryUnit(unsigned char byte) const { return startsEveryUnit_[byte]; }

protected:
    std::array<bool, 256> startsEveryUnit_{};
};

// Decode() for a decoder whose inline UnitAt(bytes, i) is At().
template <typename Decoder>
std::size_t DecodeUnits(const Decoder& decoder, std::string_view bytes, std::size_t from,
                        std::size_t to, std::u32string& out) {
    const std::size_t start = out.size();
    // A unit gives at most one code point per byte, and the last one reaches 3 bytes past `to`.
    out.resize(start + (to - from) + 3);
    char32_t* at = out.data() + start;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = from;
    while (i < to) {
        if (p[i] < 0x80) {
            *at++ = p[i++];
            continue;
        }
        const CodeUnit unit = decoder.UnitAt(bytes, i);
        if (unit.character != NoCharacter) {
            *at++ = unit.character;
        } else {
            for (std::size_t k = 0; k < unit.length; ++k)
                *at++ = RawByte(p[i + k]);
        }
        i += unit.length;
    }
    out.resize(at - out.data());
    return i;
}

} // namespace pageloom
