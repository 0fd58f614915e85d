/*
 * Tests the `book --save OUTPUT [switches] INPUT` conversion through RunCommandLine, capturing
 * stdout and stderr in string streams and keeping files in a TempDir. A parameterized suite writes
 * each case's input, runs it, and compares the output file byte for byte, expecting an empty error
 * stream. Seam tests build novels that span several ChunkSize chunks, so line ends and multi-byte
 * characters straddle chunk boundaries. Error tests check the exit status, the exact message and
 * that no stray output is left.
 */
#include "reader/convert/ConvertCommand.h"

#include "core/text/GbBig5.h"
#include "core/text/Gbk.h"
#include "core/text/Iconv.h"
#include "core/text/TextEncoding.h"
#include "reader/engine/document/ChunkStore.h"

#include "ChapteredNovel.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

namespace pageloom {
namespace {

// One conversion case. `what` labels failures, `switches` go between the output and the input,
// `inputName` sets the extension that can choose HTML or RTF reading, and `output` holds the exact
// expected bytes.
struct ConvertCase {
    const char* what;
    std::vector<std::string> switches;
    std::string inputName;
    std::string input;
    std::string output;
};

class ConvertCommandTest : public testing::TestWithParam<ConvertCase> {
protected:
    TempDir dir;
    std::ostringstream out, err;
};

TEST_P(ConvertCommandTest, WritesTheProcessedText) {
    const ConvertCase& c = GetParam();
    const std::string output = (dir.path() / "out.txt").string();
    std::vector<std::string> args = {"--save", output};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    // The input path comes last, and dir.Write returns it after writing the case's bytes.
    args.push_back(dir.Write(c.inputName, c.input));
    // ASSERT stops a failed run before the output file is read, and the message carries the label
    // and what went to stderr.
    ASSERT_EQ(RunCommandLine(args, out, err), ExitOk) << c.what << ": " << err.str();
    EXPECT_EQ(ReadFileBytes(output), c.output) << c.what;
    EXPECT_EQ(err.str(), "") << c.what;
}

const std::string Guo = "\xB9\xFA";     // 国 in GB
const std::string Big5Guo = "\xB0\xEA"; // 國 in BIG5
const std::string Big5Yi = "\xA4\x40";  // 一 in BIG5, its trail byte outside GB's range
const std::string Yi = "\xD2\xBB";      // 一 in GB
const std::string Period = "\xA1\xA3";  // 。
const std::string Indent = "\xA1\xA1\xA1\xA1";
// UTF-16 byte-order marks, little and big endian, which the UTF-16 cases expect in front of the
// text.
const std::string Le16Mark = "\xFF\xFE";
const std::string Be16Mark = "\xFE\xFF";
const std::string Le16Guo = "\xFD\x56"; // 国 is U+56FD
const std::string Be16Guo = "\x56\xFD";

// Encodes UTF-8 text as BIG5 with iconv, so expected BIG5 bytes can be written as readable text.
// Any character BIG5 lacks is reported as a test failure.
std::string Big5(std::string_view utf8) {
    return IconvConverter("BIG5", "UTF-8").Run(utf8, "?", [](std::string_view) {
        ADD_FAILURE() << "not in BIG5";
        return std::size_t{1};
    });
}

// Words the character tables get wrong, and what converting by phrase makes of them.
const std::string Simplified =
    Utf8ToGbk("头发发展，干什么，后来皇后，一只猫，里面的面条，理发店里头发");
// The expected phrase conversion of Simplified, word for word. The table case below expects
// GBToBIG5(Simplified) instead.
const std::string Traditional =
    Big5("頭髮發展，幹什麼，後來皇后，一隻貓，裡面的麵條，理髮店裡頭髮");
// A BIG5 line ending in CR LF, which the novel cases expect to be detected without any switch.
const std::string Big5Novel = Big5("後來於是，頭髮很長。\r\n");
// What phrase conversion must make of Big5Novel in GB.
const std::string Big5NovelInGb = Utf8ToGbk("后来于是，头发很长。\r\n");

// With both --big5 and --gb the source is detected: GB stays, and three BIG5 characters whose
// trail byte falls outside GB's range are converted, while --to-big5 reverses the direction. With
// no switch, a BIG5 novel is written in GB by the tables, or by phrase with --phrases. HTML is
// read on --html or a .HTML name, and a chosen --encoding wins over detection. UTF-16 output asked
// for gets a mark, while UTF-8 output asked for gets none. --paragraphs indents a line after a
// period and joins a line that lacks one to the next.
INSTANTIATE_TEST_SUITE_P(
    ConvertCommand, ConvertCommandTest,
    testing::Values(
        ConvertCase{"line breaks are repaired", {}, "a.txt", "a\nb\rc", "a\r\nb\r\nc"},
        ConvertCase{"BIG5 to GB", {"--big5"}, "a.txt", Big5Guo, Guo},
        ConvertCase{"GB to BIG5", {"--gb"}, "a.txt", Guo, Big5Guo},
        ConvertCase{"automatic keeps GB", {"--big5", "--gb"}, "a.txt", Guo, Guo},
        ConvertCase{"automatic converts BIG5",
                    {"--gb", "--big5"},
                    "a.txt",
                    Big5Yi + Big5Yi + Big5Yi,
                    Yi + Yi + Yi},
        ConvertCase{
            "automatic toward BIG5", {"--big5", "--gb", "--to-big5"}, "a.txt", Guo, Big5Guo},
        ConvertCase{
            "GB to BIG5 by phrase", {"--gb", "--phrases"}, "a.txt", Simplified, Traditional},
        ConvertCase{
            "GB to BIG5 by the tables", {"--gb"}, "a.txt", Simplified, GBToBIG5(Simplified)},
        ConvertCase{
            "BIG5 to GB by phrase", {"--big5", "--phrases"}, "a.txt", Big5Novel, Big5NovelInGb},
        ConvertCase{"a BIG5 novel is written in GB", {}, "a.txt", Big5Novel, BIG5ToGB(Big5Novel)},
        ConvertCase{"a BIG5 novel by phrase", {"--phrases"}, "a.txt", Big5Novel, Big5NovelInGb},
        ConvertCase{
            "a BIG5 novel asked for in BIG5", {"--gb", "--phrases"}, "a.txt", Big5Novel, Big5Novel},
        ConvertCase{"read as BIG5 when chosen",
                    {"--encoding", "big5"},
                    "a.txt",
                    Big5Yi + "ab",
                    BIG5ToGB(Big5Yi + "ab")},
        ConvertCase{"HTML on request", {"--html"}, "a.txt", "<P>a&nbsp;b</p>", "\r\na b"},
        ConvertCase{"HTML by extension", {}, "page.HTML", "x<br>y", "x\r\ny"},
        ConvertCase{"UTF-8 stays UTF-8", {}, "u.txt", "\xEF\xBB\xBF国\n一", "\xEF\xBB\xBF国\r\n一"},
        ConvertCase{
            "UTF-16 BE keeps its mark", {}, "u.txt", Be16Mark + Be16Guo, Be16Mark + Be16Guo},
        ConvertCase{"explicit auto is the default",
                    {"--encoding", "auto", "--output-encoding", "auto"},
                    "u.txt",
                    Le16Mark + Le16Guo,
                    Le16Mark + Le16Guo},
        ConvertCase{"read as chosen, not as detected",
                    {"--encoding", "utf-16le", "--output-encoding", "gb18030"},
                    "u.txt",
                    "\x7D\x59", // 好, too short for a guess
                    "\xBA\xC3"},
        ConvertCase{"chosen UTF-8 replaces what is not UTF-8 and is written as UTF-8",
                    {"--encoding", "UTF-8"},
                    "u.txt",
                    "国\xFF",
                    "国\xEF\xBF\xBD"},
        ConvertCase{"chosen GB18030 keeps UTF-8 bytes as they are",
                    {"--encoding", "gb18030"},
                    "u.txt",
                    "\xEF\xBB\xBF国",
                    "\xEF\xBB\xBF国"},
        ConvertCase{
            "GBK to UTF-8 without a mark", {"--output-encoding", "utf-8"}, "a.txt", Guo, "国"},
        ConvertCase{"UTF-8 loses its mark when asked for UTF-8",
                    {"--output-encoding", "utf-8"},
                    "u.txt",
                    "\xEF\xBB\xBF国",
                    "国"},
        ConvertCase{"GBK to UTF-16 LE with a mark",
                    {"--output-encoding", "utf-16le"},
                    "a.txt",
                    Guo + "\n",
                    Le16Mark + Le16Guo + std::string("\r\0\n\0", 4)},
        ConvertCase{"UTF-8 to UTF-16 BE with a mark",
                    {"--output-encoding", "utf-16be"},
                    "u.txt",
                    "国",
                    Be16Mark + Be16Guo},
        ConvertCase{"UTF-8 beyond the BMP to four-byte GB18030",
                    {"--output-encoding", "gb18030"},
                    "u.txt",
                    "\xEF\xBB\xBF\xF0\x9F\x98\x80", // U+1F600
                    "\x94\x39\xFC\x36"},
        ConvertCase{"smart paragraphs",
                    {"--paragraphs"},
                    "a.txt",
                    Guo + Period + "\r\n" + Guo + "\r\n" + Guo,
                    Guo + Period + "\r\n" + Indent + Guo + Guo},
        ConvertCase{"RTF is read as text", {}, "a.rtf", "{\\rtf1 one\\par two}", "one\r\ntwo"}));

class ConvertCommandSeams : public testing::Test {
protected:
    // The output of `book --save` with `switches` on `input`.
    std::string Saved(const std::string& input, std::vector<std::string> switches) {
        const std::string output = (dir.path() / "out.txt").string();
        std::vector<std::string> args = {"--save", output};
        args.insert(args.end(), switches.begin(), switches.end());
        args.push_back(dir.Write("in.txt", input));
        // This is EXPECT rather than ASSERT because the helper returns a value, so a failed run
        // still reads whatever the output holds.
        EXPECT_EQ(RunCommandLine(args, out, err), ExitOk) << err.str();
        return ReadFileBytes(output);
    }

    TempDir dir;
    std::ostringstream out, err;
};

// A CR LF cut by a chunk seam is one line end: a 400,000-byte GBK novel with a CR on the last
// byte of each chunk and its LF on the first byte of the next is saved as it came.
TEST_F(ConvertCommandSeams, ALineEndAcrossASeamIsSavedAsItCame) {
    const std::string line = Guo + Yi + Period + "\r\n"; // 8 bytes, and 95,000 is 8 × 11,875
    // The leading x shifts every 8-byte line by one, so each CR sits one byte below a multiple of
    // 8 and its LF on the multiple, where each chunk seam falls.
    std::string novel = "x";
    while (novel.size() + line.size() <= 400'000 - 2)
        novel += line;
    // Pads with x to two bytes short of 400,000 and ends on CR LF, so the size is exact however
    // far the lines reach.
    novel.resize(400'000 - 2, 'x');
    novel += "\r\n";
    // Checks the premise before saving: at each seam, the CR is the last byte of one chunk and the
    // LF the first byte of the next.
    for (std::size_t seam = ChunkSize; seam < novel.size(); seam += ChunkSize)
        ASSERT_EQ(novel.substr(seam - 1, 2), "\r\n") << seam;
    // EXPECT_TRUE on == keeps a failure from printing two 400,000-byte strings.
    EXPECT_TRUE(Saved(novel, {}) == novel);
}

// The largest generated novel is saved byte for byte with no switch, and converted to BIG5 and
// back as the whole text converts at once, wherever its seams cut a line end or a character.
TEST_F(ConvertCommandSeams, TheLargestNovelIsSavedAndConvertedAsAWhole) {
    const std::string novel = MakeChapteredNovel(7533, 40, MaxFileSize).text;
    // The generated text must be exactly MaxFileSize bytes, or the seam counts below describe a
    // different input.
    ASSERT_EQ(novel.size(), MaxFileSize);
    int crLfSeams = 0, characterSeams = 0;
    for (std::size_t seam = ChunkSize; seam < novel.size(); seam += ChunkSize)
        crLfSeams += novel.substr(seam - 1, 2) == "\r\n";
    // Walks the text one character at a time with CharLength, moving `seam` on once i reaches it.
    // A character counts when it starts before the seam and ends after it, such as a two-byte
    // character starting at seam - 1.
    for (std::size_t i = 0, seam = ChunkSize; i < novel.size(); i += CharLength(novel, i)) {
        if (i >= seam)
            seam += ChunkSize;
        characterSeams += i < seam && i + CharLength(novel, i) > seam;
    }
    // Both counts must be positive, or the comparisons below would not exercise a cut line end or
    // a cut character.
    ASSERT_GT(crLfSeams, 0) << "no line end across a seam";
    ASSERT_GT(characterSeams, 0) << "no character across a seam";

    EXPECT_TRUE(Saved(novel, {}) == novel);
    // The expected texts are whole-text conversions: --gb must give GBToBIG5 of the novel, and
    // --big5 on that BIG5 text must give BIG5ToGB of it, however the chunks split it.
    const std::string big5 = GBToBIG5(novel);
    EXPECT_TRUE(Saved(novel, {"--gb"}) == big5);
    EXPECT_TRUE(Saved(big5, {"--big5"}) == BIG5ToGB(big5));
}

class ConvertCommandErrors : public testing::Test {
protected:
    int Run(std::vector<std::string> args) { return RunCommandLine(args, out, err); }
    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(ConvertCommandErrors, MissingInputFails) {
    const std::string missing = (dir.path() / "none.txt").string();
    EXPECT_EQ(Run({"--save", (dir.path() / "o.txt").string(), missing}), ExitFileError);
    EXPECT_EQ(err.str(), "打开文件 " + missing + " 失败！\r\n请检查文件是否存在。\n");
    // An input that cannot be opened leaves no output file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "o.txt"));
}

TEST_F(ConvertCommandErrors, UnwritableOutputFails) {
    // The folder `no` is never created, so nothing can be written to this path.
    const std::string output = (dir.path() / "no" / "o.txt").string();
    EXPECT_EQ(Run({"--save", output, dir.Write("a.txt", "x")}), ExitFileError);
    EXPECT_EQ(err.str(), "保存文件 " + output + " 失败！\r\n请检查磁盘是否错误。\n");
}

// The output is replaced as every saved file is: a private output stays private and a link
// where a careless writer would put its half-written file is not written through.
TEST_F(ConvertCommandErrors, TheOutputIsReplacedSafely) {
    TempDir elsewhere;
    const std::string victim = elsewhere.Write("victim", "not yours");
    const std::string output = dir.Write("out.txt", "old");
    // The old output is made owner-only so the test can check that the replacement keeps that
    // mode.
    ASSERT_EQ(::chmod(output.c_str(), 0600), 0);
    // A link named as the output's scratch file points at a file in another folder, whose content
    // must stay unchanged.
    std::filesystem::create_symlink(victim, output + ".part~");
    const std::string input = dir.Write("a.txt", "new\n");

    EXPECT_EQ(Run({"--save", output, input}), ExitOk) << err.str();
    EXPECT_EQ(ReadFileBytes(output), "new\r\n");
    EXPECT_EQ(std::filesystem::status(output).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadFileBytes(victim), "not yours");
    EXPECT_TRUE(std::filesystem::is_symlink(output + ".part~"));
    // Exactly three entries remain, so no scratch file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3)
        << "output, input and the link; nothing left behind";
}

TEST_F(ConvertCommandErrors, UsageErrorsAreStatusTwo) {
    const std::string input = dir.Write("a.txt", "x");
    // These are rejected in turn: no --save, --save without an input, --save alone, an unknown
    // option, two inputs, --to-big5 with only --big5, --encoding with no value, and
    // --output-encoding taking the input as its value.
    const std::vector<std::vector<std::string>> bad = {
        {input},
        {"--save", "o.txt"},
        {"--save"},
        {"--save", "o.txt", "--bogus", input},
        {"--save", "o.txt", input, input},
        {"--save", "o.txt", "--to-big5", "--big5", input},
        {"--save", "o.txt", input, "--encoding"},
        {"--save", "o.txt", "--output-encoding", input},
    };
    for (const auto& args : bad) {
        // err is cleared before each run so the usage text found is this run's.
        err.str("");
        EXPECT_EQ(Run(args), ExitUsage) << args.size();
        EXPECT_NE(err.str().find("Usage: book --save OUTPUT"), std::string::npos);
    }
}

TEST_F(ConvertCommandErrors, AnUnknownEncodingNamesItselfAndTheKnownOnes) {
    const std::string input = dir.Write("a.txt", "x");
    const std::string output = (dir.path() / "o.txt").string();
    // Both encoding options are tried with the same unknown name. The message must name the option
    // and list the six known encodings, and no output may be created.
    for (const std::string option : {"--encoding", "--output-encoding"}) {
        err.str("");
        EXPECT_EQ(Run({"--save", output, option, "latin1", input}), ExitUsage);
        EXPECT_TRUE(err.str().starts_with("book: unknown encoding \"latin1\" for " + option +
                                          "; use auto, gb18030, big5, utf-8, utf-16le, utf-16be\n"))
            << err.str();
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

TEST_F(ConvertCommandErrors, HelpPrintsTheUsage) {
    // --help needs no --save, writes the usage text to stdout and succeeds.
    EXPECT_EQ(Run({"--help"}), ExitOk);
    EXPECT_EQ(out.str(), ConvertUsage);
}

} // namespace
} // namespace pageloom
