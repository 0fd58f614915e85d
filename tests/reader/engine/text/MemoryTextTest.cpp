/*
 * Checks that MemoryText turns a byte count into whole kilobytes, dropping any remainder, with
 * digits grouped by threes using the given separator.
 */
#include "reader/engine/text/MemoryText.h"

#include <gtest/gtest.h>

namespace pageloom {
namespace {

TEST(MemoryTextTest, WholeKilobytesInGroupsOfThree) {
    // For example, 1024 * 999 + 1023 bytes gives 999 KB, not 1,000 KB. A two-byte separator is
    // inserted whole between groups.
    const struct {
        std::uint64_t bytes;
        const char* separator;
        const char* text;
    } cases[] = {
        {2147483648ULL, ",", "2,097,152 KB"},
        {0, ",", "0 KB"},
        {1023, ",", "0 KB"},
        {1024 * 999 + 1023, ",", "999 KB"},
        {1024 * 1000, ",", "1,000 KB"},
        {1024ULL * 123456789, "\xC2\xA0",
         "123\xC2\xA0"
         "456\xC2\xA0"
         "789 KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoryText(c.bytes, c.separator), c.text) << c.bytes;
}

} // namespace
} // namespace pageloom
