// BIG5 text walked as the character tables walk it (core/text/GbBig5.h): a lead 0xA1 to 0xFE
// and a trail 0x40 to 0x7E or 0xA1 to 0xFE make a pair, any other byte stands alone. A pair is
// the character glibc's iconv "BIG5" decodes it to (a table built once), an ASCII byte itself;
// every other unit (0x80 to 0xA0 and 0xFF alone, a lead without its trail, a pair glibc does not
// map) is no character.
#pragma once

#include "reader/engine/phrases/CodeUnits.h"

#include <vector>

namespace pageloom {

class Big5Units final : public UnitDecoder {
public:
    Big5Units();

    CodeUnit At(std::string_view bytes, std::size_t i) const override { return UnitAt(bytes, i); }
    std::size_t Decode(std::string_view bytes, std::size_t from, std::size_t to,
                       std::u32string& out) const override {
        return DecodeUnits(*this, bytes, from, to, out);
    }

    CodeUnit UnitAt(std::string_view bytes, std::size_t i) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const unsigned char lead = p[i];
        if (lead < 0x80)
            return {1, true, lead};
        if (lead < 0xA1 || lead == 0xFF)
            return {1, true, NoCharacter};
        if (i + 1 >= bytes.size())
            return {1, false, NoCharacter};
        const int column = Column(p[i + 1]);
        if (column < 0)
            return {1, true, NoCharacter};
        const char32_t c = pairs_[(lead - 0xA1) * 157 + column];
        return {2, true, c != 0 ? c : NoCharacter};
    }

private:
    // The trail's column: 0x40..0x7E are 0..62, 0xA1..0xFE are 63..156; -1 for no trail.
    static int Column(unsigned char trail) {
        if (trail >= 0x40 && trail <= 0x7E)
            return trail - 0x40;
        if (trail >= 0xA1 && trail <= 0xFE)
            return trail - 0xA1 + 63;
        return -1;
    }

    std::vector<char32_t> pairs_; // (lead - 0xA1) * 157 + column; 0 for none
};

} // namespace pageloom
