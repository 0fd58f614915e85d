// GB18030 text walked as CharLength (core/text/TextEncoding.h) walks it, each unit decoded as
// glibc's iconv decodes GB18030: two-byte codes and the four-byte codes of the Basic
// Multilingual Plane through tables built once from iconv, four-byte codes above it by the
// standard's arithmetic. A byte 0x80 or 0xFF, a lead without its trail and a four-byte code
// glibc maps to nothing are no character.
#pragma once

#include "reader/engine/phrases/CodeUnits.h"

#include <vector>

namespace pageloom {

class Gb18030Units final : public UnitDecoder {
public:
    Gb18030Units();

    CodeUnit At(std::string_view bytes, std::size_t i) const override { return UnitAt(bytes, i); }
    std::size_t Decode(std::string_view bytes, std::size_t from, std::size_t to,
                       std::u32string& out) const override {
        return DecodeUnits(*this, bytes, from, to, out);
    }

    CodeUnit UnitAt(std::string_view bytes, std::size_t i) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t size = bytes.size();
        const unsigned char lead = p[i];
        if (lead < 0x80)
            return {1, true, lead};
        if (lead == 0x80 || lead == 0xFF)
            return {1, true, NoCharacter};
        if (i + 1 >= size)
            return {1, false, NoCharacter};
        const unsigned char second = p[i + 1];
        if (IsDigit(second)) {
            if (i + 3 < size && IsLead(p[i + 2]) && IsDigit(p[i + 3]))
                return {4, true, Quad(lead, second, p[i + 2], p[i + 3])};
            // One byte alone, unless the bytes still to come make it a four-byte code.
            return {1, i + 3 < size || (i + 2 < size && !IsLead(p[i + 2])), NoCharacter};
        }
        if (second >= 0x40 && second != 0x7F && second != 0xFF) {
            const char32_t c = pairs_[(lead - 0x81) * 191 + (second - 0x40)];
            return {2, true, c != 0 ? c : NoCharacter};
        }
        return {1, true, NoCharacter};
    }

private:
    static bool IsDigit(unsigned char b) { return b >= 0x30 && b <= 0x39; }
    static bool IsLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

    char32_t Quad(unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4) const {
        const uint32_t number =
            (((b1 - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
        if (number < quads_.size())
            return quads_[number] != 0 ? quads_[number] : NoCharacter;
        // 0x90308130 is U+10000, one code per code point up to U+10FFFF.
        constexpr uint32_t Supplementary = 189000;
        return number >= Supplementary && number - Supplementary < 0x100000
                   ? 0x10000 + (number - Supplementary)
                   : NoCharacter;
    }

    std::vector<char32_t> pairs_; // (lead - 0x81) * 191 + (trail - 0x40); 0 for none
    std::vector<char32_t> quads_; // by the linear number of the code from 0x81308130; 0 for none
};

} // namespace pageloom
