// Phrase conversion of the reader's bytes, against libopencc and glibc's iconv, and the
// loading of OpenCC's dictionaries.
#include "reader/engine/phrases/PhraseConversion.h"

#include "PhraseReference.h"
#include "TempDir.h"
#include "core/files/FileError.h"
#include "core/text/Gbk.h"
#include "reader/engine/phrases/PhraseLoading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace pageloom {
namespace {

// Turns UTF-8 into BIG5 bytes through glibc's iconv, for building expected outputs.
std::string Big5Of(const char* utf8) {
    return IconvOnce("BIG5", "UTF-8").Run(utf8).value();
}

// One byte-level case; `what` names the case in the failure message.
struct Bytes {
    PhraseDirection direction;
    std::string source;
    std::string expected;
    const char* what;
};

TEST(PhraseConverter, ConvertsBytesByPhrase) {
    constexpr auto GbToBig5 = PhraseDirection::GbToBig5;
    constexpr auto Big5ToGb = PhraseDirection::Big5ToGb;
    // Both characters are two bytes in GBK, so substr(0, 2) is 头 and substr(2) is 发. Putting a
    // byte between them breaks the phrase 头发, so 发 converts alone to 發 rather than to 髮.
    const std::string hair = Utf8ToGbk("头发");
    const Bytes rows[] = {
        {GbToBig5, Utf8ToGbk("头发发展，干什么，后来皇后，一只猫，里面的面条，理发店里头发"),
         Big5Of("頭髮發展，幹什麼，後來皇后，一隻貓，裡面的麵條，理髮店裡頭髮"), "the words"},
        {Big5ToGb, Big5Of("後來於是"), Utf8ToGbk("后来于是"), "the words"},
        {GbToBig5, "", "", "nothing"},
        {GbToBig5, "abc\r\n\t", "abc\r\n\t", "ASCII as it is"},
        {GbToBig5, hair.substr(0, 2) + '\x80' + hair.substr(2),
         Big5Of("頭") + '\x80' + Big5Of("發"),
         "a byte that is no character parts a phrase and stays"},
        {GbToBig5, hair.substr(0, 2) + '\0' + hair.substr(2), Big5Of("頭") + '\0' + Big5Of("發"),
         "NUL is a character in no phrase"},
        {GbToBig5, hair + "\xFF", Big5Of("頭髮") + "\xFF", "0xFF alone"},
        {GbToBig5, hair + "\x81", Big5Of("頭髮") + "\x81", "a lead cut off by the end"},
        {GbToBig5, std::string("\x81\x7F") + hair, std::string("\x81\x7F") + Big5Of("頭髮"),
         "a lead without a trail"},
        {GbToBig5, "\x84\x31\xA5\x30", "\x84\x31\xA5\x30", "a four-byte code glibc leaves out"},
        {GbToBig5, "\x95\x32\x82\x36", "\x95\x32\x82\x36", "U+20000, which BIG5 lacks"},
        {GbToBig5, "\xC0\xFC", "  ", "傈: BIG5 lacks it, the tables have no counterpart"},
        {GbToBig5, "\xC8\xFE", "\x85\xA3", "叁 becomes 叄, which BIG5 lacks: its GBK bytes"},
        {GbToBig5, "\x81\x40", "\x81\x40", "丂, GBK outside GB2312, which BIG5 lacks"},
        {GbToBig5, "\xA1\xA1", "\xA1\x40", "the ideographic space"},
        {Big5ToGb, std::string("\x80") + Big5Of("後"), std::string("\x80") + Utf8ToGbk("后"),
         "0x80 stays a byte"},
        {Big5ToGb, std::string("\x81") + Big5Of("後"), std::string("\x81") + Utf8ToGbk("后"),
         "a lead below 0xA1 stands alone, as in the character tables"},
        {Big5ToGb, "\xA3\xC0", "\xA3\xC0", "a pair glibc does not map"},
        {Big5ToGb, "\xA4\x30", "\xA4\x30", "a lead without a trail"},
        {Big5ToGb, Big5Of("後") + "\xA4", Utf8ToGbk("后") + "\xA4", "a lead cut off by the end"},
    };
    // Every row goes through the same shared converter, so the rows also check that one conversion
    // leaves nothing behind for the next.
    for (const Bytes& row : rows)
        EXPECT_EQ(ConverterOf(row.direction).Convert(row.source), row.expected) << row.what;
}

class PhraseConverterDirection : public testing::TestWithParam<PhraseDirection> {};

// Random texts of keys, pieces of keys and punctuation, with bytes that are no character here
// and there, against libopencc between them.
TEST_P(PhraseConverterDirection, EqualsTheReferenceOnRandomBytes) {
    // 2500 rounds of Pick(4) + 1 parts each. Odd bytes are added only in even rounds, so half the
    // inputs hold whole characters only.
    const PhraseDirection direction = GetParam();
    PhraseReference reference(direction);
    PhraseTextMaker maker(direction, 7 + static_cast<int>(direction), &reference.codec());
    const PhraseConverter& converter = ConverterOf(direction);
    for (int i = 0; i < 2500; ++i) {
        std::string bytes;
        for (int part = maker.Pick(4); part >= 0; --part) {
            bytes += SourceBytesOf(reference.codec(), maker.Next(1 + maker.Pick(20)));
            if (i % 2 == 0)
                bytes += maker.OddBytes();
        }
        // The round index is printed instead of the bytes, which may not be printable.
        ASSERT_EQ(converter.Convert(bytes), reference.ConvertBytes(bytes)) << i;
    }
}

// Longer than the blocks the converter decodes at a time, with line ends and punctuation, and
// without any character that is in no key.
TEST_P(PhraseConverterDirection, EqualsTheReferenceOnLongTexts) {
    // The seed is fixed, so the 40000-character text is the same on every run.
    const PhraseDirection direction = GetParam();
    PhraseReference reference(direction);
    PhraseTextMaker maker(direction, 99, &reference.codec());
    const std::u32string text = maker.Next(40000);
    const std::set<char32_t> inKeys = KeyCharactersOf(direction);
    // `unbroken` keeps only characters that occur in keys, so no seam is left anywhere. Phrases
    // must then be carried across the converter's internal block boundaries unaided.
    std::u32string unbroken;
    std::ranges::copy_if(text, std::back_inserter(unbroken),
                         [&](char32_t c) { return inKeys.contains(c); });
    for (const std::u32string_view sample :
         {std::u32string_view(text), std::u32string_view(unbroken)}) {
        const std::string bytes = SourceBytesOf(reference.codec(), sample);
        // Guards that both samples stay over 64,000 bytes, the length this test relies on to cross
        // block boundaries.
        ASSERT_GT(bytes.size(), 64'000u);
        EXPECT_EQ(ConverterOf(direction).Convert(bytes), reference.ConvertBytes(bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, PhraseConverterDirection,
                         testing::Values(PhraseDirection::GbToBig5, PhraseDirection::Big5ToGb));

// Four threads ask for the same direction at once. All must get the same pointer. The other
// direction must give a different converter and leave the error empty.
TEST(PhraseConverter, IsLoadedOnceForAllThreads) {
    std::vector<const PhraseConverter*> seen(4);
    {
        // The jthreads join when this inner scope ends, so `seen` is fully written before the
        // checks read it.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            threads.emplace_back([&seen, i] {
                std::string error;
                seen[i] = PhraseConverterFor(PhraseDirection::Big5ToGb, error);
            });
        }
    }
    EXPECT_NE(seen[0], nullptr);
    for (const PhraseConverter* converter : seen)
        EXPECT_EQ(converter, seen[0]);
    std::string error;
    EXPECT_NE(PhraseConverterFor(PhraseDirection::GbToBig5, error), seen[0]);
    EXPECT_EQ(error, "");
}

// A folder holding the installed dictionaries but `broken`, which holds `bytes` instead, or is a
// folder when `bytes` is none.
std::string FolderWithBroken(const TempDir& folder, const std::string& broken,
                             const std::optional<std::string>& bytes) {
    // Every installed file except `broken` is linked into the temporary folder, so only that one
    // file differs from a working install.
    for (const auto& file : std::filesystem::directory_iterator(OpenccDataFolder)) {
        if (file.path().filename() != broken)
            std::filesystem::create_symlink(file.path(), folder.path() / file.path().filename());
    }
    // If bytes are given, the broken file holds them; with std::nullopt, a directory of that name
    // takes its place.
    if (bytes)
        folder.Write(broken, *bytes);
    else
        std::filesystem::create_directory(folder.path() / broken);
    return folder.path().string();
}

// One damaged-dictionary case. The error is built as a Chinese part with the path and the advice,
// then an English part ending in `reason`.
struct Broken {
    PhraseDirection direction;
    std::string file;
    std::optional<std::string> bytes;
    const char* advice; // the Chinese part's second line
    const char* reason; // the end of the English part
};

TEST(PhraseConverter, TellsWhichDictionaryCannotBeRead) {
    // Half of STPhrases.ocd2 is used as a cut-short file that still begins like a real one.
    const std::string stPhrases = ReadFileBytes(std::string(OpenccDataFolder) + "/STPhrases.ocd2");
    const char* const damaged = "词典已损坏。";
    const Broken rows[] = {
        {PhraseDirection::GbToBig5, "STPhrases.ocd2", stPhrases.substr(0, stPhrases.size() / 2),
         damaged, "Invalid format: Invalid OpenCC binary dictionary (valueBuffer)"},
        {PhraseDirection::GbToBig5, "TWVariants.ocd2", "OPENCC_MARISA_0.2.5", damaged,
         "MARISA_IO_ERROR: ::fread(buf, 1, size, file_) != size"},
        {PhraseDirection::Big5ToGb, "TSCharacters.ocd2", "not a dictionary at all", damaged,
         "Invalid format: Invalid OpenCC dictionary header"},
        {PhraseDirection::Big5ToGb, "TWVariantsRev.ocd2", "", damaged, "the file is empty"},
        {PhraseDirection::Big5ToGb, "TWVariantsRevPhrases.ocd2", std::nullopt,
         "请检查 OpenCC 的词典是否安装完好。", "it is no regular file"},
    };
    // A fresh TempDir for each row, so a file broken in one row never shows up in the next.
    for (const Broken& row : rows) {
        TempDir folder;
        const std::string path = (folder.path() / row.file).string();
        std::string error;
        EXPECT_EQ(LoadPhraseConverter(row.direction, FolderWithBroken(folder, row.file, row.bytes),
                                      error),
                  nullptr);
        // The two Chinese lines end in CRLF, and the English part follows directly after them, as
        // the two substr checks require.
        const std::string chinese = "读取词典 " + path + " 失败！\r\n" + row.advice + "\r\n";
        const std::string english = "Cannot read the dictionary " + path + ": ";
        EXPECT_EQ(error.substr(0, chinese.size()), chinese);
        EXPECT_EQ(error.substr(chinese.size(), english.size()), english);
        // Only the end of the reason is checked, because the text before it depends on the reader
        // that failed.
        EXPECT_TRUE(error.ends_with(row.reason)) << error;
    }
}

// With the whole folder missing, Big5ToGb fails first on TSPhrases.ocd2, and the message ends with
// the system's text for a missing file.
TEST(PhraseConverter, TellsAMissingFolder) {
    TempDir folder;
    const std::string missing = (folder.path() / "nothing").string();
    std::string error;
    EXPECT_EQ(LoadPhraseConverter(PhraseDirection::Big5ToGb, missing, error), nullptr);
    EXPECT_EQ(error, "读取词典 " + missing +
                         "/TSPhrases.ocd2 失败！\r\n请检查 OpenCC 的词典是否安装完好。\r\n" +
                         "Cannot read the dictionary " + missing +
                         "/TSPhrases.ocd2: No such file or directory");
}

// libopencc's reader refuses a dictionary cut short anywhere; none is taken half-read.
TEST(OpenccDictionary, RefusesADictionaryCutAtEveryByte) {
    // The whole TWVariants.ocd2 must read back as 39 entries. After that, every shorter prefix,
    // from 0 bytes up to one byte short, must be refused.
    const std::string whole = ReadFileBytes(std::string(OpenccDataFolder) + "/TWVariants.ocd2");
    TempDir folder;
    std::string error;
    const std::optional<Dictionary> entries =
        ReadOpenccDictionary(folder.Write("whole.ocd2", whole), error);
    ASSERT_TRUE(entries) << error;
    EXPECT_EQ(entries->size(), 39u);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::string path = folder.Write("cut.ocd2", whole.substr(0, size));
        // The error is cleared so that the find below looks only at this call's message.
        error.clear();
        ASSERT_FALSE(ReadOpenccDictionary(path, error)) << size;
        ASSERT_NE(error.find(path), std::string::npos) << size;
    }
}

} // namespace
} // namespace pageloom
