/*
 * Checks the path hand-over message from both ends: EncodeHandOver builds it, HandOverDecoder
 * rebuilds the paths from fragments fed one by one, and FitsHandOver tells the sender beforehand
 * whether a list can be sent. The helpers write the wire form by hand: a 4-byte big-endian length
 * of the body, then a 4-byte path count, then for each path a 4-byte length and its bytes. The
 * decoder reports Incomplete until a whole message has arrived, then Complete, and Refused once
 * anything is wrong, staying Refused for any later bytes.
 */
#include "reader/engine/instance/HandOverMessage.h"

#include <gtest/gtest.h>

#include <random>

namespace pageloom {
namespace {

using Paths = std::vector<std::string>;
using State = HandOverDecoder::State;

// The message of a body written by hand: its length, then the body.
std::string WithLength(const std::string& body) {
    // Builds the big-endian length by shifting 24, 16, 8 and 0, so a 6-byte body gets 00 00 00 06;
    // unlike EncodeHandOver, it frames bodies the encoder would never produce.
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((body.size() >> shift) & 0xff);
    return bytes + body;
}

// Keeps the low 8 bits of each shift, big-endian: 258 becomes 00 00 01 02.
std::string Number(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

// Makes 0 to 6 paths, each a "/" and then 0 to 40 bytes drawn from 1 to 255, so they are always
// absolute and never hold a NUL, which is what FitsHandOver requires.
Paths RandomPaths(std::mt19937& random) {
    Paths paths(std::uniform_int_distribution<int>(0, 6)(random));
    for (std::string& path : paths) {
        path = "/";
        const int length = std::uniform_int_distribution<int>(0, 40)(random);
        for (int i = 0; i < length; ++i)
            path += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
    }
    return paths;
}

// Any paths a start may hand over arrive whole and in order, however the socket cuts them.
TEST(HandOverMessage, RandomPathsSurviveAnyCutting) {
    // A fixed seed makes every run cut the same messages in the same places.
    std::mt19937 random(30);
    for (int round = 0; round < 3000; ++round) {
        const Paths paths = RandomPaths(random);
        ASSERT_TRUE(FitsHandOver(paths));
        const std::string message = EncodeHandOver(paths);
        HandOverDecoder decoder;
        std::size_t at = 0;
        while (at < message.size()) {
            // Each check comes before a piece is fed, so the decoder must not report Complete
            // before the last byte.
            ASSERT_EQ(decoder.Current(), State::Incomplete);
            // Draws 1 to the bytes still left, so every piece moves forward and the last one ends
            // exactly at the message's end.
            const std::size_t piece =
                std::uniform_int_distribution<std::size_t>(1, message.size() - at)(random);
            decoder.Feed(std::string_view(message).substr(at, piece));
            at += piece;
        }
        ASSERT_EQ(decoder.Current(), State::Complete);
        EXPECT_EQ(decoder.Paths(), paths);
    }
}

// A message cut at any byte is never taken: every beginning of it waits for the rest.
TEST(HandOverMessage, EveryBeginningIsIncomplete) {
    const std::string message = EncodeHandOver({"/书/一.txt", "/a b|entry.txt", "/"});
    for (std::size_t cut = 0; cut < message.size(); ++cut) {
        HandOverDecoder decoder;
        // At cut 0 the first feed is empty; the second feed must finish what the first began, so
        // the decoder keeps partial bytes between calls.
        EXPECT_EQ(decoder.Feed(std::string_view(message).substr(0, cut)), State::Incomplete) << cut;
        EXPECT_EQ(decoder.Feed(std::string_view(message).substr(cut)), State::Complete) << cut;
    }
}

TEST(HandOverMessage, NoPathsIsAMessageToo) {
    HandOverDecoder decoder;
    EXPECT_EQ(decoder.Feed(EncodeHandOver({})), State::Complete);
    EXPECT_TRUE(decoder.Paths().empty());
}

TEST(HandOverMessage, RefusesWhatIsMalformedOrBeyondTheBounds) {
    const std::string one = Number(1);
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"declared length over the bound", Number(HandOverMaxBytes - 3)},
        {"declared length shorter than a count", Number(3)},
        {"more paths than the bound", WithLength(Number(HandOverMaxPaths + 1) +
                                                 [] {
                                                     std::string paths;
                                                     // Running i up to HandOverMaxPaths inclusive gives
                                                     // one path more than the bound, each a single "/".
                                                     for (std::size_t i = 0; i <= HandOverMaxPaths;
                                                          ++i)
                                                         paths += Number(1) + "/";
                                                     return paths;
                                                 }())},
        {"count beyond the paths", WithLength(Number(2) + one + "/")},
        {"length beyond the message", WithLength(one + Number(9) + "/a")},
        {"bytes after the last path", WithLength(one + one + "/" + "x")},
        {"relative path", WithLength(one + Number(5) + "a.txt")},
        {"empty path", WithLength(one + Number(0))},
        {"NUL in a path", WithLength(one + Number(3) + std::string("/a\0", 3))},
        {"bytes after the message", EncodeHandOver({"/a"}) + "x"},
    };
    for (const auto& c : cases) {
        HandOverDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.bytes), State::Refused) << c.what;
        // A second feed after refusal must not bring the decoder back.
        EXPECT_EQ(decoder.Feed("more"), State::Refused) << c.what;
    }
}

// The bounds themselves fit; one more path or byte does not, and the sender knows before sending.
TEST(HandOverMessage, TheBoundsAreInclusive) {
    const Paths most(HandOverMaxPaths, "/");
    ASSERT_TRUE(FitsHandOver(most));
    HandOverDecoder decoder;
    EXPECT_EQ(decoder.Feed(EncodeHandOver(most)), State::Complete);
    EXPECT_EQ(decoder.Paths().size(), HandOverMaxPaths);
    Paths tooMany = most;
    tooMany.push_back("/");
    EXPECT_FALSE(FitsHandOver(tooMany));

    // Length, count, one path's length: 12 bytes around the path.
    const std::string largest = "/" + std::string(HandOverMaxBytes - 13, 'x');
    // The path is 1 + (HandOverMaxBytes - 13) bytes, and with the 12 framing bytes the message is
    // exactly HandOverMaxBytes.
    ASSERT_TRUE(FitsHandOver({largest}));
    HandOverDecoder whole;
    EXPECT_EQ(whole.Feed(EncodeHandOver({largest})), State::Complete);
    EXPECT_FALSE(FitsHandOver({largest + "x"}));
    // FitsHandOver rejects the same relative and NUL-holding paths the decoder refuses.
    EXPECT_FALSE(FitsHandOver({"relative.txt"}));
    EXPECT_FALSE(FitsHandOver({std::string("/a\0b", 4)}));
}

} // namespace
} // namespace pageloom
