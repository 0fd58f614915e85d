#include "core/text/GbBig5.h"

#include "core/text/CodeTables.h"
#include "core/text/TextEncoding.h"

#include <array>

namespace pageloom {

namespace {

// Column of a byte as BIG5 trail, or -1 when it cannot be one.
constexpr std::array<int16_t, 256> MakeBig5Columns() {
    std::array<int16_t, 256> columns{};
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x40 && b <= 0x7E) {
            columns[b] = static_cast<int16_t>(b - 0x40);
        } else if (b >= 0xA1 && b <= 0xFE) {
            columns[b] = static_cast<int16_t>(b - 0xA1 + 63);
        } else {
            columns[b] = -1;
        }
    }
    return columns;
}

constexpr std::array<int16_t, 256> kBig5Columns = MakeBig5Columns();

inline void Store(unsigned char* at, uint16_t code) {
    at[0] = static_cast<unsigned char>(code >> 8);
    at[1] = static_cast<unsigned char>(code & 0xFF);
}

} // namespace

std::string CodeToChars(uint16_t code) {
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// A byte without a successor pairs with 0x00, which is never a valid trail, so the last byte
// always passes through and the loops only look at positions that have a successor.
void GBToBIG5InPlace(std::string& text) {
    auto* p = reinterpret_cast<unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i + 1 < n) {
        const unsigned lead = p[i];
        const unsigned trail = p[i + 1];
        if (lead - 0xA1u <= 0xF7u - 0xA1u && trail - 0xA1u <= 0xFEu - 0xA1u) {
            Store(p + i, GBToBIG5Table[(lead - 0xA1) * 94 + (trail - 0xA1)]);
            i += 2;
        } else {
            ++i;
        }
    }
}

void BIG5ToGBInPlace(std::string& text) {
    auto* p = reinterpret_cast<unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i + 1 < n) {
        const unsigned lead = p[i];
        const int column = kBig5Columns[p[i + 1]];
        // Leads 0x81..0xA0 form BIG5 pairs outside the table: they pass one byte at a time.
        if (lead - 0xA1u <= 0xFEu - 0xA1u && column >= 0) {
            Store(p + i, BIG5ToGBTable[(lead - 0xA1) * 157 + column]);
            i += 2;
        } else {
            ++i;
        }
    }
}

std::string GBToBIG5(std::string_view text) {
    std::string result(text);
    GBToBIG5InPlace(result);
    return result;
}

std::string BIG5ToGB(std::string_view text) {
    std::string result(text);
    BIG5ToGBInPlace(result);
    return result;
}

bool IsBIG5Text(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    uint64_t remaining = n;
    uint64_t gb = 0;
    size_t i = 0;
    while (i < n) {
        const uint8_t lead = p[i];
        if (lead < 0x80) {
            --remaining;
            ++i;
            continue;
        }
        if (CharLength(text, i) == 4) {
            // A four-byte GB18030 character is no evidence either way.
            remaining -= 4;
            i += 4;
            continue;
        }
        const uint8_t trail = i + 1 < n ? p[i + 1] : 0;
        if (IsGBChar(lead, trail)) {
            gb += 2;
        }
        // A high byte that does not start a GB pair takes its successor along unexamined.
        i += 2;
    }
    // remaining > 1.4 * gb, in integers.
    return 5 * remaining > 7 * gb;
}

std::string AutoToGB(std::string_view text) {
    return IsBIG5Text(text) ? BIG5ToGB(text) : std::string(text);
}

std::string AutoToBIG5(std::string_view text) {
    return IsBIG5Text(text) ? std::string(text) : GBToBIG5(text);
}

void AutoToGBInPlace(std::string& text) {
    if (IsBIG5Text(text)) {
        BIG5ToGBInPlace(text);
    }
}

void AutoToBIG5InPlace(std::string& text) {
    if (!IsBIG5Text(text)) {
        GBToBIG5InPlace(text);
    }
}

} // namespace pageloom
