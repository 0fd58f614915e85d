// The table-driven conversions against glibc's own converter, the slow reference, with the
// same replacement rule: every code point, Chinese text with flaws, and random bytes that are
// mostly malformed.
#include "core/text/UnicodeToGb18030.h"

#include "core/text/Iconv.h"
#include "core/text/Utf8Blocks.h"
#include "core/text/Utf8ToGb18030Paths.h"

#include "UnicodeBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pageloom {
namespace {

const std::string Replacement = "\x84\x31\xA4\x37"; // U+FFFD in GB18030

std::string ReferenceFromUtf8(std::string_view bytes) {
    IconvConverter converter("GB18030", "UTF-8");
    return converter.Run(bytes, Replacement, Utf8SequenceLength);
}

std::string ReferenceFromUtf16(std::string_view bytes, bool bigEndian) {
    IconvConverter converter("GB18030", bigEndian ? "UTF-16BE" : "UTF-16LE");
    return converter.Run(bytes, Replacement, [](std::string_view) { return 2; });
}

using Utf8Conversion = std::size_t (*)(std::string_view bytes, char* out);

std::string FromUtf8(std::string_view bytes, Utf8Conversion convert = Utf8ToGb18030) {
    std::string out(MaxGb18030Size(bytes.size()), '\0');
    out.resize(convert(bytes, out.data()));
    return out;
}

// Every way of converting UTF-8 this processor has: the scalar table, and the AVX-512 blocks
// that Utf8ToGb18030 takes where they are.
struct Utf8Path {
    const char* name;
    Utf8Conversion convert;
};
std::vector<Utf8Path> PathsHere() {
    std::vector<Utf8Path> paths = {{"scalar", Utf8ToGb18030Scalar}};
    if (HasAvx512Blocks())
        paths.push_back({"avx512", Utf8ToGb18030});
    return paths;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out(MaxGb18030Size(bytes.size()), '\0');
    out.resize(Utf16ToGb18030(bytes, bigEndian, out.data()));
    return out;
}

TEST(UnicodeToGb18030, EveryCodePointAsGlibcConvertsIt) {
    std::string utf8;
    for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 37)
        if (c < 0xD800 || c > 0xDFFF)
            utf8 += Utf8Of(c);
    const std::string reference = ReferenceFromUtf8(utf8);
    for (const Utf8Path& path : PathsHere())
        ASSERT_EQ(FromUtf8(utf8, path.convert), reference) << path.name;
    for (const bool bigEndian : {false, true}) {
        std::string utf16;
        for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 37)
            if (c < 0xD800 || c > 0xDFFF)
                utf16 += Utf16Of(c, bigEndian);
        ASSERT_EQ(FromUtf16(utf16, bigEndian), ReferenceFromUtf16(utf16, bigEndian));
    }
}

// ASCII goes eight or 64 bytes at a time: runs that end exactly there, or just before a
// character, or in the middle of one, or just before a character without a two-byte code.
TEST(UnicodeToGb18030, AsciiRunsOfEveryLength) {
    for (std::size_t length = 0; length <= 140; ++length) {
        // A bullet has a four-byte code: it stops a block of many characters anywhere.
        for (const std::string& tail :
             {std::string(), std::string("\xE9\x9D\x92"), std::string("\xE9\x9D"),
              "\xE2\x80\xA2" + std::string(70, 'b')}) {
            const std::string bytes = std::string(length, 'a') + tail;
            // Taken from a longer buffer, so a read past the end would see more bytes.
            const std::string buffer = bytes + "\xE9\x9D\x92zzzzzzzz";
            const std::string_view view(buffer.data(), bytes.size());
            for (const Utf8Path& path : PathsHere())
                EXPECT_EQ(FromUtf8(view, path.convert), ReferenceFromUtf8(bytes))
                    << path.name << " " << length;
            EXPECT_EQ(FromUtf16(view, false), ReferenceFromUtf16(bytes, false)) << length;
        }
    }
}

// Chinese text goes four characters or 64 bytes at a time where the processor can: lines of
// ideographs with the odd flaw (punctuation, a line end, a character beside the ideographs'
// block or without a two-byte code, an overlong form, a surrogate, a cut sequence, NUL, English
// words that make a block of many characters) at every place of a group or a block, and across
// the seams of blocks.
TEST(UnicodeToGb18030, ChineseRunsWithFlawsAsGlibcConvertsThem) {
    std::mt19937 random(9);
    const std::string flaws[] = {
        "\xEF\xBC\x8C", "\xE3\x80\x82",    "\xE4\xB8",     "\xE0\x80\x80",
        "\xED\xA0\x80", "\xE9\xBE\xBF",    "\xEA\xB0\x80", "a",
        "\r\n",         "\xE2\x80\xA2",    "\xC2\xB7",     std::string(1, '\0'),
        "\x80",         "\xF0\x9F\x98\x80"};
    const std::vector<Utf8Path> paths = PathsHere();
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        for (int n = std::uniform_int_distribution(0, 150)(random); n > 0; --n)
            bytes += random() % 16
                         ? Utf8Of(std::uniform_int_distribution<char32_t>(0x4E00, 0x9FFF)(random))
                         : flaws[random() % std::size(flaws)];
        const std::string reference = ReferenceFromUtf8(bytes);
        for (const Utf8Path& path : paths)
            ASSERT_EQ(FromUtf8(bytes, path.convert), reference)
                << path.name << " " << testing::PrintToString(bytes);
    }
}

TEST(UnicodeToGb18030, RandomBytesAsGlibcConvertsThem) {
    std::mt19937 random(3);
    // Bytes that make UTF-8 and UTF-16 sequences, whole, cut and broken, and surrogates.
    const std::string pieces[] = {"a",        "\r\n",     "\xE9\x9D\x92", "\xF0\x9F\x98\x80",
                                  "\xC2\xA9", "\xED\xA0", "\xD8\x3D",     "\xDE\x00",
                                  "\x80",     "\xC0\xAF", "\xF4\x90",     "\xE0\x80",
                                  "\xFF",     "\x00",     "\x4E",         "\xF8\x88\x80"};
    for (int round = 0; round < 5000; ++round) {
        std::string bytes;
        for (int n = std::uniform_int_distribution(0, 12)(random); n > 0; --n)
            bytes += random() % 4 ? pieces[random() % std::size(pieces)]
                                  : std::string(1, static_cast<char>(random()));
        ASSERT_EQ(FromUtf8(bytes), ReferenceFromUtf8(bytes)) << testing::PrintToString(bytes);
        for (const bool bigEndian : {false, true})
            ASSERT_EQ(FromUtf16(bytes, bigEndian), ReferenceFromUtf16(bytes, bigEndian))
                << testing::PrintToString(bytes);
    }
}

} // namespace
} // namespace pageloom
