// Code points written in the target encoding, a table per code point of the Basic Multilingual
// Plane built once. BIG5 takes glibc iconv's "BIG5" bytes; a character BIG5 lacks goes as the
// character tables take it: its GB18030 bytes through GBToBIG5 (a GB2312 character without a
// counterpart becomes two spaces, other bytes stay as they are). GB18030 takes the engine's own
// encoder (UnicodeToGb18030.h: glibc's mapping, U+FFFD for the few private-use code points it
// leaves out). Above the plane both write the four-byte GB18030 code; raw bytes are written as
// the bytes they stand for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pageloom {

class TargetBytes {
public:
    static TargetBytes Big5();
    static TargetBytes Gb18030();

    // Appends the bytes of `text` to `out`.
    void Encode(std::u32string_view text, std::string& out) const;

private:
    TargetBytes() : plane_(0x10000) {}

    // Per code point: up to four bytes in memory order in the low half, their count above.
    std::vector<uint64_t> plane_;
};

} // namespace pageloom
