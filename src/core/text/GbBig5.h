// Conversion between GB (GB2312 pairs inside GBK text) and BIG5, and the byte-statistics test that
// tells BIG5 text from GB text. Both directions are byte-pair substitutions through the fixed code
// tables of CodeTables.h: a pair that is a character of the source set becomes its table entry,
// every other byte passes through on its own, so the output always has the input's length. A
// character without counterpart becomes two ASCII spaces (this includes the ideographic space).
// The four-byte characters of GB18030 pass unchanged: their second and fourth bytes are digits,
// which neither set takes as a trail byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pageloom {

// Lead 0xA1..0xF7 and trail 0xA1..0xFE.
inline bool IsGBChar(uint8_t lead, uint8_t trail) {
    return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

// Lead 0x81..0xFE and trail 0x40..0x7E or 0xA1..0xFE. Leads below 0xA1 pass this test but lie
// outside the code table, so such pairs are not converted.
inline bool IsBIG5Char(uint8_t lead, uint8_t trail) {
    return lead >= 0x81 && lead <= 0xFE &&
           ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

// Position of a GB pair in GBToBIG5Table: (lead - 0xA1) * 94 + (trail - 0xA1).
inline int GBIndex(uint8_t lead, uint8_t trail) {
    return (lead - 0xA1) * 94 + (trail - 0xA1);
}

// Position of a BIG5 pair in BIG5ToGBTable; the trail ranges 0x40..0x7E and 0xA1..0xFE are packed
// into columns 0..156 without a gap. Negative for leads below 0xA1.
inline int BIG5Index(uint8_t lead, uint8_t trail) {
    const int row = (lead - 0xA1) * 157;
    return trail <= 0x7E ? row + (trail - 0x40) : row + (trail - 0xA1) + 63;
}

// The two bytes of a table entry, high byte first.
std::string CodeToChars(uint16_t code);

std::string GBToBIG5(std::string_view text);
std::string BIG5ToGB(std::string_view text);
// The same conversions in place; the length never changes.
void GBToBIG5InPlace(std::string& text);
void BIG5ToGBInPlace(std::string& text);

// True when the text is to be treated as BIG5: its non-ASCII bytes outnumber the bytes of GB
// characters by more than 1.4 to 1. Empty and pure ASCII text counts as GB; four-byte GB18030
// characters count as neither.
bool IsBIG5Text(std::string_view text);

// BIG5ToGB(text) when the text is BIG5, else the text unchanged.
std::string AutoToGB(std::string_view text);
// The text unchanged when it is BIG5, else GBToBIG5(text).
std::string AutoToBIG5(std::string_view text);
void AutoToGBInPlace(std::string& text);
void AutoToBIG5InPlace(std::string& text);

} // namespace pageloom
