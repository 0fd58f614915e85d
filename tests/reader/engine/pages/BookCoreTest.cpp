/*
 * Drives BookCore and the text pipeline against a ScriptedHost and a temporary directory. Raw
 * bytes from a file, the clipboard or the readme go into ChunkStore chunks; Init_Page_Do turns
 * each raw chunk into processed text according to the processing switches, reporting a caption for
 * each step it runs, and pages are laid out from the processed text. An edit written back from the
 * editor updates both the processed and the raw chunk, so later passes of the pipeline keep it.
 */
#include "reader/engine/pages/BookCore.h"

#include "core/text/Gbk.h"
#include "reader/engine/text/Pipeline.h"
#include "reader/engine/text/Readme.h"

#include "ScriptedHost.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace pageloom {
namespace {

const std::string Guo = "\xB9\xFA";     // 国 in GB
const std::string Big5Guo = "\xB0\xEA"; // 國 in BIG5
const std::string Big5Yi = "\xA4\x40";  // 一 in BIG5, trail byte outside GB's range
const std::string Yi = "\xD2\xBB";      // 一 in GB

class BookCoreTest : public testing::Test {
protected:
    BookCoreTest() {
        book.SetPageArea(80 + Pagination::MemoInset, 160); // 10 bytes a line, 10 lines a page
    }
    // Opens a file as the reader does after reading it.
    void Open(const std::string& name, const std::string& bytes) {
        const std::string path = dir.Write(name, bytes);
        // ASSERT ends the test at once when the host reports the open as failed.
        ASSERT_TRUE(host.Show(book.Open(path, path)));
    }

    ScriptedHost host;
    TempDir dir;
    ProcessingSwitches switches;
    // The book uses the host in all three roles, and the encoding cases pass the same switches
    // object straight to Init_Page_Do.
    BookCore book{host, host, host, switches};
};

TEST_F(BookCoreTest, ReadmeIsShownWithTheProcessingSwitchesOff) {
    // Whatever the switches were, showing the readme turns BIG5, GB, Html and Chap off, while
    // UnderLine stays on.
    book.switches() = {true, true, true, true, false, true, true};
    book.Init_Page();
    // The readme fits in one chunk, and ChangeYe(1) lays out page 1 for LabelPage1.
    book.ChangeYe(1);
    EXPECT_EQ(book.store().ChunkCount, 1);
    EXPECT_EQ(book.store().Processed(1), ReadmeText());
    EXPECT_FALSE(book.switches().BIG5 || book.switches().GB || book.switches().Html ||
                 book.switches().Chap);
    EXPECT_TRUE(book.switches().UnderLine);
    EXPECT_EQ(book.pages().CurYe(), 1);
    EXPECT_EQ(book.LabelPage1().substr(0, 10), Utf8ToGbk("青灯书屋\r\n"));
}

TEST(Readme, HasItsSectionsAndEndsWithALineBreak) {
    const std::string readme = GbkToUtf8(ReadmeText());
    // rfind from position 0 can only match at 0, so this checks that the readme begins with its
    // title and first section heading.
    EXPECT_EQ(readme.rfind("青灯书屋\r\n———————\r\n\r\n一、界面说明\r\n", 0), 0u);
    for (const char* line : {"\r\n二、使用方法\r\n", "\r\n三、功能说明\r\n", "\r\n四、快捷键\r\n",
                             "\r\n五、联系\r\n", "\r\n5、回退到翻页前的一页：\"退格键\"\r\n",
                             "\r\n2、下一页：            \"PageDown\"  \"右键\"  \"下键\"  "
                             "\"+\"  \"空格\"\r\n"})
        EXPECT_NE(readme.find(line), std::string::npos) << line;
    EXPECT_EQ(readme.substr(readme.size() - 2), "\r\n");
}

TEST_F(BookCoreTest, ClipboardDocumentFollowsTheClipboard) {
    book.switches().BIG5 = true;
    host.clipboard = Big5Guo + "\r\nline";
    book.ShowClipboard();
    // The processed chunk is converted while the raw chunk keeps the clipboard's BIG5 bytes.
    EXPECT_EQ(book.store().Processed(1), Guo + "\r\nline"); // the pipeline ran
    EXPECT_EQ(book.store().Raw(1), Big5Guo + "\r\nline");
    EXPECT_EQ(book.LabelPage1().substr(0, 10), Guo + "\r\nline\r\n");

    // ChunkSize + 5 bytes split into a full first chunk and a second chunk of 5; Init_Page reads
    // the clipboard again, so the document follows it.
    host.clipboard = std::string(ChunkSize + 5, 'x');
    book.Init_Page();
    EXPECT_EQ(book.store().ChunkCount, 2);
    EXPECT_EQ(book.store().Processed(2), "xxxxx");
}

TEST_F(BookCoreTest, PipelineRunsItsStepsInOrderWithTheirCaptions) {
    book.switches().BIG5 = true;
    book.switches().Html = true;
    book.switches().Chap = true;
    // BIG5 first, so the paragraph step sees the GB full stop; HTML before paragraphs, so
    // the paragraph step sees the break "<br>" makes.
    Open("page.txt", Big5Guo + "\xA1\x43<br>next"); // 國。<br>next
    EXPECT_EQ(host.captions, (std::vector<std::string>{"打开文件", "处理文本", "转换为GB码",
                                                       "处理HTML", "智能分段", "初始化书本"}));
    // The break becomes a line break after the full stop, and the next paragraph starts with the
    // four indent bytes shown.
    EXPECT_EQ(book.store().Processed(1), Guo + "\xA1\xA3\r\n\xA1\xA1\xA1\xA1next");
    EXPECT_EQ(host.progressOpen, 0);
}

struct EncodingCase {
    bool big5, gb, towardGB;
    std::string raw, processed, caption;
};

// Neither switch leaves the text alone with no caption; BIG5 alone converts to GB and GB alone to
// BIG5; with both, AutoToGB picks the direction and only a chunk judged to be in the other
// encoding is converted.
TEST_F(BookCoreTest, EncodingStepActsByTheTwoSwitches) {
    const std::string big5Text = Big5Yi + Big5Yi + Big5Yi;
    const EncodingCase cases[] = {
        {false, false, true, Big5Guo, Big5Guo, ""},
        {true, false, true, Big5Guo, Guo, "转换为GB码"},
        {false, true, true, Guo, Big5Guo, "转换为BIG5码"},
        {true, true, true, Guo, Guo, "自动转换为GB码"},
        {true, true, true, big5Text, Yi + Yi + Yi, "自动转换为GB码"},
        {true, true, false, Guo, Big5Guo, "自动转换为BIG5码"},
        {true, true, false, big5Text, big5Text, "自动转换为BIG5码"},
    };
    for (const EncodingCase& c : cases) {
        host.captions.clear();
        switches.BIG5 = c.big5;
        switches.GB = c.gb;
        switches.AutoToGB = c.towardGB;
        // A fresh store for each case; the raw chunk must come out unchanged whatever the pipeline
        // does.
        ChunkStore store;
        store.Raw(1) = c.raw;
        Init_Page_Do(store, switches, host);
        EXPECT_EQ(store.Processed(1), c.processed) << c.caption;
        EXPECT_EQ(store.Raw(1), c.raw);
        EXPECT_EQ(host.captions, c.caption.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.caption});
    }
}

TEST_F(BookCoreTest, AutomaticModeJudgesEachChunkOnItsOwn) {
    book.switches().BIG5 = book.switches().GB = true;
    std::string gbChunk(ChunkSize, 'a');
    // Steps of 2 up to 100 put 50 GB characters at the start of the first chunk, which is exactly
    // ChunkSize long, so the BIG5 bytes fill the second chunk.
    for (std::size_t i = 0; i < 100; i += 2)
        gbChunk.replace(i, 2, Guo);
    Open("mixed.txt", gbChunk + Big5Yi + Big5Yi + Big5Yi);
    EXPECT_EQ(book.store().Processed(1), gbChunk);
    EXPECT_EQ(book.store().Processed(2), Yi + Yi + Yi);
}

TEST_F(BookCoreTest, EditedSpreadIsWrittenBackAndTheRawChunksFollow) {
    book.switches().BIG5 = true;
    Open("big5.txt", Big5Yi + Big5Yi + "\r\nold\r\n");
    book.SetEditMode(true);
    // With edit mode on, Init_Page_String fills the editor from the processed, converted text.
    book.Init_Page_String();
    EXPECT_EQ(book.EditorLeft(), Yi + Yi + "\r\nold\r\n");

    book.WriteBack(Yi + Guo + "\r\nnew\r\n", "");
    book.SetEditMode(false);
    EXPECT_EQ(book.store().Processed(1), Yi + Guo + "\r\nnew\r\n");
    // The raw chunk was BIG5, so the edit goes back into it as BIG5.
    EXPECT_EQ(book.store().Raw(1), Big5Yi + Big5Guo + "\r\nnew\r\n");

    // Turning the switch off and on again keeps the edit.
    book.switches().BIG5 = false;
    // Each pass of the pipeline starts again from the raw chunk, so the edit lasts only because it
    // was written into the raw chunk.
    book.Init_Page_Do();
    book.switches().BIG5 = true;
    book.Init_Page_Do();
    book.Init_Page();
    book.ChangeYe(1);
    // Yi and Guo are 4 bytes and the line breaks with "new" 7 more, 11 in all.
    EXPECT_EQ(book.LabelPage1().substr(0, 11), Yi + Guo + "\r\nnew\r\n");
}

TEST_F(BookCoreTest, AFailedOpenKeepsTheDocumentOnShow) {
    Open("first.txt", "first\r\n");
    const std::string before = book.LabelPage1();
    const std::string missing = (dir.path() / "missing.txt").string();
    // The missing file was never written, so the open fails with one warning and the page shown
    // stays the same.
    EXPECT_FALSE(host.Show(book.Open(missing, missing)));
    book.Init_Page();
    book.ChangeYe(1);
    EXPECT_EQ(book.LabelPage1(), before);
    EXPECT_EQ(host.warnings.size(), 1u);
}

} // namespace
} // namespace pageloom
