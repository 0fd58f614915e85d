#include "core/files/ReadBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pageloom {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Every byte of the buffer can be written and read back, and buffers of several huge pages
// start on a huge-page boundary; the sizes straddle the point where the mapping begins.
TEST(ReadBufferTest, EveryByteIsUsableAndLargeBuffersStartOnAHugePage) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, 2 * kMiB - 1, 2 * kMiB, 2 * kMiB + 1,
                             28'405'000 + std::size_t{0}}) {
        SCOPED_TRACE(size);
        std::shared_ptr<char[]> buffer = NewReadBuffer(size);
        ASSERT_NE(buffer, nullptr);
        const std::size_t usable = std::max<std::size_t>(size, 1);
        for (std::size_t i = 0; i < usable; ++i)
            buffer[i] = static_cast<char>(i % 251);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < usable; ++i)
            wrong += buffer[i] != static_cast<char>(i % 251);
        EXPECT_EQ(wrong, 0u);
        if (size >= 2 * kMiB) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.get()) % (2 * kMiB), 0u);
        }
    }
}

// A released large buffer serves the next read that fits in it, never one that does not; it
// is cut to the read it serves.
TEST(ReadBufferTest, AReleasedLargeBufferServesTheNextReadThatFits) {
    char* released = NewReadBuffer(5 * kMiB).get(); // 5 MB kept
    std::shared_ptr<char[]> smaller = NewReadBuffer(4 * kMiB);
    EXPECT_EQ(smaller.get(), released);

    std::shared_ptr<char[]> larger = NewReadBuffer(3 * kMiB); // nothing kept to take
    EXPECT_NE(larger.get(), smaller.get());
    smaller.reset(); // 4 MB kept: larger's 4 MB does not replace it
    larger.reset();
    std::shared_ptr<char[]> tooLarge = NewReadBuffer(4 * kMiB + 1);
    EXPECT_NE(tooLarge.get(), released);
    std::memset(tooLarge.get(), 1, 4 * kMiB + 1);
    std::shared_ptr<char[]> fits = NewReadBuffer(4 * kMiB);
    EXPECT_EQ(fits.get(), released);
    std::memset(fits.get(), 2, 4 * kMiB);
}

} // namespace
} // namespace pageloom
