/*
 * Exercises opening a file into a ChunkStore and saving its processed chunks back. OpenFile reads
 * only regular files and takes the encoding it detects or the one chosen. It holds the text as
 * GB18030 and cuts it into 95,000-byte chunks that grow past a seam rather than split a character
 * or CR LF. Text beyond MaxFileSize is refused. In the refusals tested, the store keeps its
 * previous chunks and the host records the message. SaveProcessedText writes processed chunks back
 * in store.encoding, so open then save reproduces the file.
 */
#include "reader/engine/document/DocumentLoader.h"
#include "reader/engine/text/Pipeline.h"

#include "ScriptedHost.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pageloom {
namespace {

// One row of the chunk-count table: a text length in bytes and the number of chunks ChunkCountFor
// should give.
struct ChunkCase {
    std::uintmax_t length;
    int chunks;
};

class ChunkCountTest : public testing::TestWithParam<ChunkCase> {};

TEST_P(ChunkCountTest, CutsAtFixedOffsets) {
    EXPECT_EQ(ChunkCountFor(GetParam().length), GetParam().chunks);
}

// With 95,000-byte chunks, zero and one byte still make one chunk and 95,001 needs two. 299 ×
// 95,000 = 28,405,000 fills exactly 299, and one byte more still gives 299, so the count stops at
// the size limit.
INSTANTIATE_TEST_SUITE_P(DocumentLoader, ChunkCountTest,
                         testing::Values(ChunkCase{0, 1}, ChunkCase{1, 1}, ChunkCase{95'000, 1},
                                         ChunkCase{95'001, 2}, ChunkCase{28'405'000, 299},
                                         ChunkCase{28'405'001, 299}));

class DocumentLoaderTest : public testing::Test {
protected:
    ScriptedHost host;
    TempDir dir;
    ChunkStore store;
};

TEST_F(DocumentLoaderTest, EmptyFileIsOneEmptyChunk) {
    // Stale text in chunk 1 shows that a successful open replaces it even when the file is empty.
    store.Raw(1) = "old";
    ASSERT_TRUE(host.Show(OpenFile(dir.Write("empty.txt", ""), store, host)));
    EXPECT_EQ(store.ChunkCount, 1);
    EXPECT_EQ(store.Raw(1), "");
    EXPECT_EQ(host.captions, std::vector<std::string>{"打开文件"});
    // progressOpen back at zero: no progress display is left open after the read.
    EXPECT_EQ(host.progressOpen, 0);
}

TEST_F(DocumentLoaderTest, ByteBranchKeepsEveryByteAndCutsAt95000) {
    std::string bytes(95'001, 'a');
    bytes[3] = '\0';
    ASSERT_TRUE(host.Show(OpenFile(dir.Write("seam.txt", bytes), store, host)));
    ASSERT_EQ(store.ChunkCount, 2);
    EXPECT_EQ(store.Raw(1), bytes.substr(0, 95'000));
    EXPECT_EQ(store.Raw(2), "a");
    EXPECT_EQ(host.lastPosition, 2);
}

// A cut at 95,000 bytes that would split a character or a CR LF moves on past it: the chunks
// hold whole characters and whole line ends, and still every byte once.
TEST_F(DocumentLoaderTest, ChunksEndOnWholeCharactersAndLineEnds) {
    // Worked seams with C = ChunkSize. The two-byte character at C-1..C pushes chunk 1 to C+1
    // bytes. Chunk 2 then runs from C+1 up to 2C+1 and ends right after the LF at 2C. Chunk 3's
    // nominal end 3C+1 falls inside the four-byte character at 3C-2..3C+1, so it takes C+1 bytes.
    // The last 8 of the 3C+10 bytes form chunk 4.
    std::string bytes(3 * ChunkSize + 10, 'a');
    bytes.replace(ChunkSize - 1, 2, "\xB9\xFA");             // 国 across the first seam
    bytes.replace(2 * ChunkSize - 1, 2, "\r\n");             // a CR LF across the second
    bytes.replace(3 * ChunkSize - 2, 4, "\x94\x39\xFC\x36"); // 😀, two bytes on each side
    ASSERT_TRUE(host.Show(OpenFile(dir.Write("seams.txt", bytes), store, host)));
    ASSERT_EQ(store.ChunkCount, 4);
    EXPECT_EQ(store.Raw(1).size(), ChunkSize + 1);
    EXPECT_EQ(store.Raw(2).size(), ChunkSize);
    EXPECT_TRUE(store.Raw(2).Text().ends_with("\r\n"));
    EXPECT_EQ(store.Raw(3).size(), ChunkSize + 1);
    EXPECT_EQ(store.Raw(4), std::string(8, 'a'));

    // A double-byte character at the very end of the largest file stays whole in chunk 299.
    std::string limit(MaxFileSize, 'x');
    // MaxFileSize is 299 chunks of C here, so the character sits at 298C-1..298C. Chunk 298 takes
    // C+1 bytes and chunk 299 the remaining C-1, and the total still fits 299 chunks.
    limit.replace(MaxFileSize - ChunkSize - 1, 2, "\xB9\xFA");
    ASSERT_TRUE(host.Show(OpenFile(dir.Write("limit.txt", limit), store, host)));
    ASSERT_EQ(store.ChunkCount, 299);
    EXPECT_EQ(store.Raw(298).size(), ChunkSize + 1);
    EXPECT_EQ(store.Raw(299).size(), ChunkSize - 1);
}

// A stray zero byte is no evidence of UTF-16 and no evidence against UTF-8: the file opens as
// the text it is and is saved back byte for byte.
TEST_F(DocumentLoaderTest, AFileWithAStrayNulOpensAsItsTextAndSavesAsItCame) {
    const std::string ascii = std::string(100, 'x') + '\0' + std::string(50, 'y');
    const std::string nul(1, '\0');
    const std::string utf8 = "第一章 青灯\r\n" + nul + "夜深了。\r\n";
    const std::string gbk = "\xB5\xDA\xD2\xBB\xD5\xC2 \xC7\xE0\xB5\xC6\r\n" + nul +
                            "\xD2\xB9\xC9\xEE\xC1\xCB\xA1\xA3\r\n";
    struct Case {
        std::string file;
        SourceEncoding encoding;
        std::string text;
    };
    // The plain case keeps the default encoding and its bytes. The UTF-8 case is still detected as
    // UTF-8 without a mark, and its raw chunk must equal the bytes in gbk, NUL included.
    const std::vector<Case> cases = {
        {ascii, {}, ascii},
        {utf8, {TextEncoding::Utf8, false}, gbk},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(host.Show(OpenFile(dir.Write("nul.txt", c.file), store, host)));
        EXPECT_EQ(store.encoding, c.encoding);
        EXPECT_EQ(store.Raw(1), c.text);
        // Saving writes processed chunks, so the raw text is copied across first.
        store.CopyRawToProcessed();
        const std::string saved = (dir.path() / "saved.txt").string();
        ASSERT_TRUE(host.Show(SaveProcessedText(store, saved, host)));
        EXPECT_EQ(ReadFileBytes(saved), c.file);
    }
}

TEST_F(DocumentLoaderTest, TheTextIsKeptOnceUntilAStepChangesAChunk) {
    // The 95,000 ASCII bytes end exactly at the first seam, so the two-byte character starts chunk
    // 2 and no seam moves.
    std::string bytes = std::string(95'000, 'a') + "\xB0\xEA\r\nb\r\n";
    ASSERT_TRUE(host.Show(OpenFile(dir.Write("two.txt", bytes), store, host)));
    ASSERT_EQ(store.ChunkCount, 2);
    // The raw chunks are neighbouring pieces of one buffer.
    EXPECT_EQ(store.Raw(1).Text().data() + 95'000, store.Raw(2).Text().data());

    ProcessingSwitches switches;
    // Init_Text runs before Init_Page_Do, as in each test here. With default switches no step
    // changes a chunk, so each processed chunk points at its raw chunk's bytes.
    Init_Text(store, host);
    Init_Page_Do(store, switches, host);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(store.Processed(i).Text().data(), store.Raw(i).Text().data()) << i;

    // A chunk that a step changes gets bytes of its own; the raw chunk stays as read.
    switches.BIG5 = true;
    // Turning on the BIG5 step rewrites chunk 2's two-byte character in the processed copy, while
    // the raw chunk keeps the bytes as read.
    Init_Page_Do(store, switches, host);
    EXPECT_EQ(store.Processed(2), "\xB9\xFA\r\nb\r\n");
    EXPECT_EQ(store.Raw(2), "\xB0\xEA\r\nb\r\n");

    // A copied chunk shares its bytes; Edit on the copy must leave the store's chunk untouched.
    Chunk copy = store.Raw(2);
    copy.Edit() += "x";
    EXPECT_EQ(store.Raw(2), "\xB0\xEA\r\nb\r\n");
    EXPECT_EQ(copy, "\xB0\xEA\r\nb\r\nx");
}

TEST_F(DocumentLoaderTest, ARepairedChunkIsSharedWithItsProcessedChunk) {
    // The file has bare LF line ends: Init_Text rewrites raw chunk 1 to CR LF, and the processed
    // chunk then shares that rewritten buffer.
    ASSERT_TRUE(host.Show(OpenFile(dir.Write("lf.txt", "a\nb\n"), store, host)));
    Init_Text(store, host);
    ASSERT_EQ(store.Raw(1), "a\r\nb\r\n");
    ProcessingSwitches switches;
    Init_Page_Do(store, switches, host);
    EXPECT_EQ(store.Processed(1).Text().data(), store.Raw(1).Text().data());

    // Editing either leaves the other as it was.
    store.Processed(1).Edit() += "c";
    EXPECT_EQ(store.Raw(1), "a\r\nb\r\n");
    store.Raw(1).Edit().insert(0, "z");
    EXPECT_EQ(store.Processed(1), "a\r\nb\r\nc");
    EXPECT_EQ(store.Raw(1), "za\r\nb\r\n");
}

// MaxFileSize bytes of 'x' fill 299 chunks of exactly ChunkSize, which ties MaxFileSize to 299 ×
// ChunkSize.
TEST_F(DocumentLoaderTest, SizeLimitIsExactly299Chunks) {
    const std::string path = dir.Write("limit.txt", std::string(MaxFileSize, 'x'));
    ASSERT_TRUE(host.Show(OpenFile(path, store, host)));
    EXPECT_EQ(store.ChunkCount, 299);
    EXPECT_EQ(store.Raw(299).size(), ChunkSize);

    // One appended byte puts the file past the limit. The open is refused with an info message,
    // and both chunk 1 and ChunkCount from the previous open stay.
    std::ofstream(path, std::ios::app) << 'y';
    store.Raw(1) = "kept";
    EXPECT_FALSE(host.Show(OpenFile(path, store, host)));
    EXPECT_EQ(host.infos, std::vector<std::string>{"文件 " + path + " 太大，无法打开。"});
    EXPECT_EQ(store.Raw(1), "kept");
    EXPECT_EQ(store.ChunkCount, 299);
}

TEST_F(DocumentLoaderTest, MissingFileWarnsAndChangesNothing) {
    store.Raw(1) = "kept";
    const std::string path = (dir.path() / "gone.txt").string();
    EXPECT_FALSE(host.Show(OpenFile(path, store, host)));
    EXPECT_EQ(host.warnings,
              std::vector<std::string>{"打开文件 " + path + " 失败！\r\n请检查文件是否存在。"});
    EXPECT_EQ(store.Raw(1), "kept");
    // No caption is recorded for a file that does not exist.
    EXPECT_TRUE(host.captions.empty());
}

TEST_F(DocumentLoaderTest, ExistenceCheckNamesTheArchiveWhenThereIsOne) {
    const std::string archive = dir.Write("books.zip", "PK");
    const std::string missingArchive = (dir.path() / "none.zip").string();
    const std::string entry = (dir.path() / "extracted.txt").string();
    // The entry is missing in the first two calls. With the archive present, the archive-specific
    // warning names the archive. With the archive gone, the plain existence warning names it
    // instead. When the first path itself exists the check passes with no warning.
    EXPECT_FALSE(host.Show(isFileExist(entry, archive)));
    EXPECT_FALSE(host.Show(isFileExist(entry, missingArchive)));
    EXPECT_TRUE(host.Show(isFileExist(archive, missingArchive)));
    EXPECT_EQ(host.warnings,
              (std::vector<std::string>{
                  "打开文件 " + archive + " 失败！\r\n请检查ZIP文件是否有密码。",
                  "打开文件 " + missingArchive + " 失败！\r\n请检查文件是否存在。"}));
}

TEST_F(DocumentLoaderTest, ReadErrorKeepsTheOpenDocumentAndClosesTheProgress) {
    store.Raw(1) = "kept";
    store.ChunkCount = 1;
    // A folder exists but cannot be read as a file.
    EXPECT_FALSE(host.Show(OpenFile(dir.path().string(), store, host)));
    ASSERT_EQ(host.warnings.size(), 1u);
    EXPECT_EQ(host.warnings[0].rfind("打开文件 " + dir.path().string() + " 失败！\r\n", 0), 0u);
    EXPECT_EQ(store.Raw(1), "kept");
    EXPECT_EQ(host.progressOpen, 0);
}

TEST_F(DocumentLoaderTest, OnlyRegularFilesAreReadAndNothingBlocks) {
    // Opening the FIFO for reading would block with no writer, and /dev/zero never ends. The test
    // can only finish if each path, the folder too, is refused with the existence warning before
    // any read.
    const std::string fifo = (dir.path() / "fifo.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = (dir.path() / "zeros.txt").string();
    std::filesystem::create_symlink("/dev/zero", device);
    for (const std::string& path : {fifo, device, dir.path().string()}) {
        EXPECT_FALSE(host.Show(OpenFile(path, store, host)));
        EXPECT_EQ(host.warnings.back(), "打开文件 " + path + " 失败！\r\n请检查文件是否存在。");
    }
}

TEST_F(DocumentLoaderTest, RtfFileGivesItsPlainText) {
    // The upper-case .RTF extension still selects RTF conversion; \par becomes CR LF and the hex
    // escapes give their bytes.
    const std::string path =
        dir.Write("story.RTF", "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0 SimSun;}}\\f0 "
                               "\\'b9\\'fa\\par second}");
    ASSERT_TRUE(host.Show(OpenFile(path, store, host)));
    EXPECT_EQ(store.ChunkCount, 1);
    EXPECT_EQ(store.Raw(1), "\xB9\xFA\r\nsecond");
}

TEST_F(DocumentLoaderTest, SavingWritesTheProcessedChunksAndReplacesTheFile) {
    store.ChunkCount = 2;
    store.Processed(1) = "first\r\n";
    store.Processed(2) = std::string("se\0cond", 7);
    const std::string path = dir.Write("out.txt", "old content that is longer");
    ASSERT_TRUE(host.Show(SaveProcessedText(store, path, host)));
    // The longer old content is gone, so the file is replaced, not written over from its start.
    EXPECT_EQ(ReadFileBytes(path), std::string("first\r\nse\0cond", 14));
    EXPECT_EQ(host.captions, std::vector<std::string>{"保存文件"});
    EXPECT_EQ(host.progressOpen, 0);
    // One entry left in the folder: saving leaves no extra file beside out.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(DocumentLoaderTest, SavingIntoAMissingFolderWarns) {
    const std::string path = (dir.path() / "no" / "out.txt").string();
    // The folder "no" does not exist, so the save fails and the disk warning names the full path.
    EXPECT_FALSE(host.Show(SaveProcessedText(store, path, host)));
    EXPECT_EQ(host.warnings,
              std::vector<std::string>{"保存文件 " + path + " 失败！\r\n请检查磁盘是否错误。"});
}

// The text of a novel in each encoding it may come in: the engine holds it as GB18030, and
// saving it unchanged gives back every byte of the file.
TEST_F(DocumentLoaderTest, UnicodeFilesOpenAsGb18030AndSaveAsTheyCame) {
    const std::string gbk =
        "\xB5\xDA\xD2\xBB\xD5\xC2 A1\r\n\xC7\xE0\xB5\xC6\r\n"; // 第一章 A1, 青灯
    const std::string utf8 = "第一章 A1\r\n青灯\r\n";
    const std::string utf16le("\x2C\x7B\x00\x4E\xE0\x7A\x20\x00\x41\x00\x31\x00\r\x00\n\x00"
                              "\x52\x97\x6F\x70\r\x00\n\x00",
                              24);
    // UTF-16 BE is the LE text with each byte pair swapped.
    std::string utf16be = utf16le;
    for (std::size_t i = 0; i + 1 < utf16be.size(); i += 2)
        std::swap(utf16be[i], utf16be[i + 1]);
    struct Case {
        const char* name;
        std::string file;
        SourceEncoding encoding;
    };
    // Each encoding is a pair of text encoding and whether a byte-order mark was found; GBK keeps
    // the default {}. Every case must open to the same gbk bytes and save back with its mark.
    const std::vector<Case> cases = {
        {"gbk.txt", gbk, {}},
        {"utf8.txt", utf8, {TextEncoding::Utf8, false}},
        {"utf8-mark.txt", "\xEF\xBB\xBF" + utf8, {TextEncoding::Utf8, true}},
        {"utf16le-mark.txt", "\xFF\xFE" + utf16le, {TextEncoding::Utf16Le, true}},
        {"utf16be-mark.txt", "\xFE\xFF" + utf16be, {TextEncoding::Utf16Be, true}},
        {"utf16le.txt", utf16le, {TextEncoding::Utf16Le, false}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(host.Show(OpenFile(dir.Write(c.name, c.file), store, host))) << c.name;
        EXPECT_EQ(store.Raw(1), gbk) << c.name;
        EXPECT_EQ(store.encoding, c.encoding) << c.name;
        store.CopyRawToProcessed();
        const std::string saved = (dir.path() / (std::string("saved-") + c.name)).string();
        ASSERT_TRUE(host.Show(SaveProcessedText(store, saved, host)));
        EXPECT_EQ(ReadFileBytes(saved), c.file) << c.name;
    }
}

// A UTF-8 novel may be larger on disk than the largest GB18030 text, as long as its text fits.
TEST_F(DocumentLoaderTest, AUnicodeFileIsMeasuredByItsText) {
    const std::string line = "青灯书屋第一章\r\n"; // 23 bytes of UTF-8, 16 of GB18030
    std::string fits;
    // Lines are added while the UTF-8 file stays within MaxFileSize + 1000 bytes, so on disk it
    // may pass the limit while its GB18030 text is 16/23 of that.
    while (fits.size() + line.size() <= MaxFileSize + 1000)
        fits += line;
    ASSERT_TRUE(host.Show(OpenFile(dir.Write("big.txt", fits), store, host)));
    EXPECT_EQ(store.encoding.encoding, TextEncoding::Utf8);
    // The chunk count follows the converted length: whole lines times 16 bytes.
    EXPECT_EQ(store.ChunkCount, ChunkCountFor(fits.size() / line.size() * 16));

    std::string tooLong;
    while (tooLong.size() <= 2 * MaxFileSize)
        tooLong += "ab";
    const std::string path = dir.Write("long.txt", "\xEF\xBB\xBF" + tooLong);
    EXPECT_FALSE(host.Show(OpenFile(path, store, host)));
    EXPECT_EQ(host.infos.back(), "文件 " + path + " 太大，无法打开。");

    // Small enough on disk, but its text is not.
    tooLong.resize(MaxFileSize);
    // Worked: the converted text is MaxFileSize + 2 bytes, two past the limit, so it is refused,
    // and the progress display is still closed.
    const std::string textTooLong = dir.Write("text.txt", "\xEF\xBB\xBF" + tooLong + "ab");
    EXPECT_FALSE(host.Show(OpenFile(textTooLong, store, host)));
    EXPECT_EQ(host.infos.back(), "文件 " + textTooLong + " 太大，无法打开。");
    EXPECT_EQ(host.progressOpen, 0);
}

// Bytes past the first 64 KB count as they do for DetectEncoding, and a file the reader gives an
// encoding is read in it whatever its bytes say.
TEST_F(DocumentLoaderTest, ReadsInTheEncodingFoundOrChosen) {
    const std::string ascii(DetectionWindow + 500, 'a');
    const std::string gbk = "\xC7\xE0\xB5\xC6"; // 青灯
    struct Case {
        const char* name;
        std::string file;
        EncodingChoice choice;
        SourceEncoding encoding;
        std::string text;
    };
    // The same four bytes are what the seam test below treats as U+FFFD; the four GBK bytes read
    // as UTF-8 give three of them.
    const std::string replacement = "\x84\x31\xA4\x37";
    // A UTF-8 sequence cut off by the end of the file makes the file not UTF-8, so its bytes stay
    // as read. A mark does not override a chosen GB18030. A chosen UTF-16 BE is recorded without a
    // mark.
    const std::vector<Case> cases = {
        {"GBK after 64 KB of ASCII", ascii + gbk, EncodingChoice::Auto, {}, ascii + gbk},
        {"UTF-8 after 64 KB of ASCII",
         ascii + "青灯",
         EncodingChoice::Auto,
         {TextEncoding::Utf8, false},
         ascii + gbk},
        {"UTF-8 cut by the file",
         ascii + "青\xE7\x81",
         EncodingChoice::Auto,
         {},
         ascii + "\xE9\x9D\x92\xE7\x81"},
        {"UTF-8 read as GB18030",
         "\xEF\xBB\xBF"
         "青",
         EncodingChoice::Gb18030,
         {},
         "\xEF\xBB\xBF\xE9\x9D\x92"},
        {"GBK read as UTF-8",
         gbk,
         EncodingChoice::Utf8,
         {TextEncoding::Utf8, false},
         replacement + replacement + replacement},
        {"UTF-16 BE chosen",
         std::string("\x00"
                     "a\x97\x52",
                     4),
         EncodingChoice::Utf16Be,
         {TextEncoding::Utf16Be, false},
         "a\xC7\xE0"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(host.Show(OpenFile(dir.Write("file.txt", c.file), store, host, c.choice)))
            << c.name;
        EXPECT_EQ(store.encoding, c.encoding) << c.name;
        EXPECT_EQ(store.Raw(1), c.text) << c.name;
    }
}

// A file is converted as it is read, a piece at a time: characters cut by the pieces' seams,
// wherever they fall, come out whole.
TEST_F(DocumentLoaderTest, CharactersAtTheReadingSeamsStayWhole) {
    std::string utf8, utf16;
    // The 10-byte UTF-8 and 12-byte UTF-16 repeats are appended until the UTF-8 text passes three
    // chunks.
    while (utf8.size() < 3 * ChunkSize) {
        utf8 += "a😀青\r\n"; // 1 + 4 + 3 + 2 bytes: seams fall at every place in the pattern
        utf16 += std::string("a\0\x3D\xD8\x00\xDE\x52\x97\r\0\n\0", 12); // the same, UTF-16 LE
    }
    for (const auto& [file, choice] :
         {std::pair{utf8, EncodingChoice::Auto}, std::pair{utf16, EncodingChoice::Utf16Le}}) {
        ASSERT_TRUE(host.Show(OpenFile(dir.Write("seam.txt", file), store, host, choice)));
        std::string text;
        for (int i = 1; i <= store.ChunkCount; ++i)
            text += store.Raw(i);
        // Joining the chunks must give exactly the whole file converted at once by ToGb18030.
        EXPECT_EQ(text, ToGb18030(file, store.encoding));
        EXPECT_EQ(text.find("\x84\x31\xA4\x37"), std::string::npos); // no U+FFFD
    }
}

TEST(DocumentLoader, LowerExtension) {
    // A dot in a folder name gives no extension, an archive reference takes it from the entry's
    // name, and the result is lower case.
    EXPECT_EQ(LowerExtension("/a/Book.TXT"), ".txt");
    EXPECT_EQ(LowerExtension("/a.b/noext"), "");
    EXPECT_EQ(LowerExtension("/x/a.zip|dir\\Page.HTM"), ".htm");
}

} // namespace
} // namespace pageloom
