// The two fixed code tables between GB2312 and BIG5. Entries hold the target code, high byte
// first (lead << 8 | trail); 0x2020 marks a character without counterpart, which converts to two
// ASCII spaces. The data lives in CodeTables.cpp, written by tools/gen_code_tables.py.
#pragma once

#include <cstdint>

namespace pageloom {

// Index (lead - 0xA1) * 94 + (trail - 0xA1) for lead 0xA1..0xF7, trail 0xA1..0xFE.
inline constexpr int kGBTableSize = 8178;
// Index (lead - 0xA1) * 157 + column for lead 0xA1..0xFE; trail 0x40..0x7E gives column
// 0..62, trail 0xA1..0xFE column 63..156.
inline constexpr int kBIG5TableSize = 14758;
inline constexpr uint16_t kNoCounterpart = 0x2020;

extern const uint16_t GBToBIG5Table[8178];
extern const uint16_t BIG5ToGBTable[14758];

} // namespace pageloom
