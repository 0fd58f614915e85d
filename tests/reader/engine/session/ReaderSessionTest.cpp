/*
 * Drives ReaderSession through whole user actions on a registry that outlives restarts, checking
 * the recent-file list, the document on show, bookmarks, kept pages and warnings. The fixture
 * builds a session with a ScriptedHost passed for all three host roles; the host supplies queued
 * inputs and clipboard text and collects warnings and infos. Each action's FileErrors are passed
 * to host.Show before the tests read host.warnings or host.infos. Restart rebuilds Settings and
 * the session on the same registry, so only what was stored there carries over. KeptPageTest adds
 * two 25-page books to follow the page kept for each list entry, and CountingRegistry counts
 * writes per value name.
 */
#include "reader/engine/session/ReaderSession.h"

#include "reader/engine/session/RegistryLayout.h"

#include "core/text/Gbk.h"

#include "ScriptedHost.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace pageloom {
namespace {

// A registry that counts the writes of each value name.
class CountingRegistry : public MemoryRegistry {
public:
    void Write(const std::string& section, const std::string& name,
               const std::string& value) override {
        // Counted before forwarding, so every write counts, even one that stores an unchanged
        // value.
        ++writes[name];
        MemoryRegistry::Write(section, name, value);
    }

    std::map<std::string, int> writes;
};

class ReaderSessionTest : public testing::Test {
protected:
    ReaderSessionTest() { Restart(); }

    // A new run of the reader on the same registry.
    void Restart() {
        // Fresh settings each run, so nothing survives in memory between runs.
        settings = Settings{};
        Init_Var(reg, {dir.path().string(), "", nullptr}, settings);
        session = std::make_unique<ReaderSession>(host, host, host, reg, settings);
        session->book.SetPageArea(84, 160); // 10 lines of 10 bytes
        // The list is loaded from the registry, which is how entries survive Restart.
        session->recent.Load();
    }
    // A file with a few lines of text, named and written in the test folder.
    std::string File(const std::string& name, const std::string& text = "text\r\n") {
        // Writing a name that exists replaces its text; the refresh test relies on this.
        return dir.Write(name, text);
    }
    // Files(3) writes f1.txt to f3.txt, each holding "text\r\n"; index 0 is f1.
    std::vector<std::string> Files(int n, const std::string& stem = "f") {
        std::vector<std::string> paths;
        for (int i = 1; i <= n; ++i)
            paths.push_back(File(stem + std::to_string(i) + ".txt"));
        return paths;
    }
    std::vector<std::string> List() const {
        std::vector<std::string> list;
        for (int p = 0; p < session->recent.Count(); ++p)
            list.push_back(session->recent.GetIndexFilename(p));
        return list;
    }
    void AddBookmarkOnPage1() {
        // The queued "mark" is the answer the host gives when Add asks for a description, and the
        // bookmark goes on the current page.
        host.inputs.push_back("mark");
        session->bookmarks.Add(host, session->DocumentNamed(), session->book.pages().CurYe());
    }

    TempDir dir;
    CountingRegistry reg;
    ScriptedHost host;
    Settings settings;
    std::unique_ptr<ReaderSession> session;
};

TEST_F(ReaderSessionTest, ABatchRegistersTheFirstNameOnTopAndOpensIt) {
    const auto f = Files(3);
    // The first name of the batch ends up on top, so the list equals the batch order. Caption
    // numbers count from 1, so position 2 reads "3) ".
    host.Show(session->OpenBatch(f, BatchSource::OpenDialog));
    EXPECT_EQ(List(), f);
    EXPECT_EQ(session->book.CurFileName(), f[0]);
    EXPECT_EQ(session->recent.RecentPosition(), 0);
    EXPECT_EQ(session->recent.Caption(2), "3) " + f[2]);
    EXPECT_EQ(session->book.LabelPage1().substr(0, 6), "text\r\n");
}

TEST_F(ReaderSessionTest, ReopeningMovesToTheTopWithItsBookmarks) {
    const auto f = Files(3);
    host.Show(session->OpenBatch({f[2]}, BatchSource::OpenDialog));
    AddBookmarkOnPage1();
    host.Show(session->OpenBatch({f[0], f[1]}, BatchSource::OpenDialog));
    // A slot is the entry's storage index, separate from its position; it is recorded to show that
    // the entry keeps its storage when moved.
    const int slot = session->recent.Slot(2);

    // Dropping a listed file moves it to the top with its slot and bookmarks.
    host.Show(session->OpenBatch({f[2]}, BatchSource::Drop));
    EXPECT_EQ(List(), (std::vector<std::string>{f[2], f[0], f[1]}));
    EXPECT_EQ(session->recent.Slot(0), slot);
    ASSERT_EQ(session->bookmarks.Entries().size(), 1u);
    EXPECT_TRUE(session->bookmarks.OnSpread());

    // With ClearLabelInfo set, dropping an already listed file again clears its bookmarks.
    settings.ClearLabelInfo = true;
    host.Show(session->OpenBatch({f[0]}, BatchSource::Drop));
    host.Show(session->OpenBatch({f[2]}, BatchSource::Drop));
    EXPECT_TRUE(session->bookmarks.Entries().empty());
}

TEST_F(ReaderSessionTest, TheFiftyFirstFileTakesTheOldestSlotWithItsBookmarksCleared) {
    const auto f = Files(51);
    host.Show(session->OpenBatch({f[0]}, BatchSource::OpenDialog));
    AddBookmarkOnPage1();
    const int oldestSlot = session->recent.Slot(0);
    // The list holds 50, so after these the first file sits at position 49 with oldestSlot.
    for (int i = 1; i < 50; ++i)
        host.Show(session->OpenItemFile(f[i]));
    ASSERT_EQ(session->recent.Count(), 50);
    ASSERT_EQ(session->recent.Slot(49), oldestSlot);

    host.Show(session->OpenItemFile(f[50]));
    EXPECT_EQ(session->recent.Count(), 50);
    EXPECT_EQ(session->recent.GetIndexFilename(0), f[50]);
    EXPECT_EQ(session->recent.GetIndexFilename(49), f[1]);
    EXPECT_EQ(session->recent.Find(f[0]), -1);
    EXPECT_EQ(session->recent.Slot(0), oldestSlot);
    // The bookmark count of the reused slot is written back as "0", so the new file does not
    // inherit f[0]'s bookmark.
    EXPECT_EQ(reg.Read(LabelKey, std::to_string(oldestSlot) + "书签0"), "0");
    // The slot order stays a permutation of 0..49.
    std::vector<bool> seen(50);
    for (int p = 0; p < 50; ++p)
        seen[session->recent.Slot(p)] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 50);
}

// "文件编码": the document is read again in the encoding chosen, which stays with its entry
// over a restart until the entry's slot goes to another file; so does the way its chapters are
// found.
TEST_F(ReaderSessionTest, AChosenEncodingStaysWithTheFileUntilItsSlotIsReused) {
    // Fifty more files, so that later opens can push utf8 off the list.
    const auto f = Files(50);
    const std::string utf8 = File("utf8.txt", "青灯\r\n");
    host.Show(session->OpenBatch({utf8}, BatchSource::OpenDialog));
    EXPECT_EQ(session->book.LabelPage1().substr(0, 4), "\xC7\xE0\xB5\xC6");
    EXPECT_EQ(session->EncodingOnShow(), EncodingChoice::Auto);

    // The bytes on show change with the chosen encoding. EncodingOnShow reports the choice, and it
    // is Auto until one is made.
    host.Show(session->ReopenInEncoding(EncodingChoice::Gb18030));
    EXPECT_EQ(session->book.LabelPage1().substr(0, 6), "\xE9\x9D\x92\xE7\x81\xAF");
    EXPECT_EQ(session->EncodingOnShow(), EncodingChoice::Gb18030);
    session->recent.SetChapters(utf8, "sections");
    // Another file is opened so that utf8 is no longer on show at the restart.
    host.Show(session->OpenItemFile(f[0]));
    Restart();
    EXPECT_EQ(session->recent.Chapters(session->recent.Find(utf8)), "sections");
    host.Show(session->OnItemNewFileClick(session->recent.Find(utf8)));
    // The store reports the default encoding, yet the page shows the same bytes as under Gb18030,
    // so the entry's choice was applied when the file was reopened from the list.
    EXPECT_EQ(session->book.store().encoding, SourceEncoding{});
    EXPECT_EQ(session->book.LabelPage1().substr(0, 6), "\xE9\x9D\x92\xE7\x81\xAF");

    const int slot = session->recent.Slot(session->recent.Find(utf8));
    // The list is f[0] then utf8, and clicking did not move utf8. Forty-nine more files make 51,
    // so utf8 at the bottom leaves and f[49] takes its slot.
    for (int i = 1; i < 50; ++i)
        host.Show(session->OpenItemFile(f[i]));
    ASSERT_EQ(session->recent.Find(utf8), -1);
    const int reused = session->recent.Find(f[49]);
    ASSERT_EQ(session->recent.Slot(reused), slot);
    // The reused slot starts again with Auto and no chapters.
    EXPECT_EQ(session->recent.Encoding(reused), EncodingChoice::Auto);
    EXPECT_EQ(session->recent.Chapters(reused), "");

    // On the readme there is no file to reread, so the encoding command opens nothing and the
    // choice stays Auto.
    session->ShowReadme();
    host.Show(session->ReopenInEncoding(EncodingChoice::Utf8));
    EXPECT_EQ(session->book.CurFileName(), "");
    EXPECT_EQ(session->EncodingOnShow(), EncodingChoice::Auto);
}

TEST_F(ReaderSessionTest, ARestartKeepsTheListAndTheBookmarks) {
    const auto f = Files(3);
    host.Show(session->OpenBatch(f, BatchSource::OpenDialog));
    AddBookmarkOnPage1();
    Restart();
    EXPECT_EQ(List(), f);
    host.Show(session->OnItemNewFileClick(0));
    ASSERT_EQ(session->bookmarks.Entries().size(), 1u);
    EXPECT_EQ(session->bookmarks.Entries()[0].description, "mark");
}

TEST_F(ReaderSessionTest, ALibraryWrittenAndReadBackRestoresTheList) {
    const auto f = Files(4);
    host.Show(session->OpenBatch({f[0], f[1], f[2]}, BatchSource::OpenDialog));
    const std::string library = (dir.path() / "shelf.blf").string();
    // The library lists the entries bottom to top, one path per line ending in "\r\n". Reading it
    // back registers them in turn and leaves f[0] on top again.
    ASSERT_TRUE(host.Show(session->WriteLibraryFile(library)));
    EXPECT_EQ(ReadFileBytes(library), f[2] + "\r\n" + f[1] + "\r\n" + f[0] + "\r\n");

    host.Show(session->OpenBatch({f[3]}, BatchSource::OpenDialog));
    // ClearNewFiles is set false only below, so here opening the library replaces the list and
    // f[3] is gone.
    host.Show(session->OpenBatch({library}, BatchSource::OpenDialog));
    EXPECT_EQ(List(), (std::vector<std::string>{f[0], f[1], f[2]}));
    EXPECT_EQ(session->book.CurFileName(), f[0]);

    // With ClearNewFiles false, entries already listed stay below those read from the library.
    settings.ClearNewFiles = false;
    host.Show(session->OpenBatch({f[3]}, BatchSource::OpenDialog));
    host.Show(session->OpenBatch({library}, BatchSource::OpenDialog));
    EXPECT_EQ(List(), (std::vector<std::string>{f[0], f[1], f[2], f[3]}));
}

TEST_F(ReaderSessionTest, ALibraryOfSixtyLinesKeepsTheLastFifty) {
    const auto f = Files(60);
    std::string text;
    // Spaces, tabs and "\r" around each path are trimmed.
    for (const auto& path : f)
        text += "  " + path + " \t\r\n";
    host.Show(session->OpenBatch({File("sixty.blf", text)}, BatchSource::Drop));
    ASSERT_EQ(session->recent.Count(), 50);
    EXPECT_EQ(session->recent.GetIndexFilename(0), f[59]);
    // Sixty registrations with room for 50: the last line, f[59], is on top, f[10] is at the
    // bottom, and f[0] to f[9] fall out.
    EXPECT_EQ(session->recent.GetIndexFilename(49), f[10]);
    EXPECT_EQ(session->book.CurFileName(), f[59]);
}

TEST_F(ReaderSessionTest, ALibraryOfMissingFilesWarnsPerLineAndTrimsByWhereItCameFrom) {
    const auto f = Files(2);
    host.Show(session->OpenBatch(f, BatchSource::OpenDialog));
    const std::string library = File("gone.blf", "/no/a.txt\r\n/no/b.txt\r\n");

    // Each missing line warns once. Opened from the dialog, a library that registers nothing
    // leaves the list as it was.
    host.Show(session->OpenBatch({library}, BatchSource::OpenDialog));
    EXPECT_EQ(host.warnings.size(), 2u);
    EXPECT_EQ(List(), f);

    // Dropped, the same library empties the list, and nothing is on show.
    host.Show(session->OpenBatch({library}, BatchSource::Drop));
    EXPECT_EQ(host.warnings.size(), 4u);
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(session->recent.RecentPosition(), -1);
}

TEST_F(ReaderSessionTest, ALibraryNamingItselfIsReadOnce) {
    const std::string a = File("a.txt");
    const std::string library = (dir.path() / "self.blf").string();
    // The library names itself on its second line; the expansion ends there, so only a.txt is
    // listed.
    File("self.blf", a + "\r\n" + library + "\r\n");
    host.Show(session->OpenBatch({library}, BatchSource::Drop));
    EXPECT_EQ(List(), std::vector<std::string>{a});
}

TEST_F(ReaderSessionTest, GbkLibraryFilesAreRead) {
    const std::string novel = File("小说.txt");
    // The library's line is stored as GBK bytes and must still match the file created under its
    // UTF-8 name.
    host.Show(session->OpenBatch({File("old.blf", Utf8ToGbk(novel) + "\r\n")}, BatchSource::Drop));
    EXPECT_EQ(List(), std::vector<std::string>{novel});
}

TEST_F(ReaderSessionTest, OpeningAnEntryMovesItOnlyWhenAsked) {
    const auto f = Files(4);
    host.Show(session->OpenBatch(f, BatchSource::OpenDialog));
    // Opening an entry from the list leaves the order alone unless ChangeNewOrder is set.
    host.Show(session->OnItemNewFileClick(2));
    EXPECT_EQ(List(), f);
    EXPECT_EQ(session->recent.RecentPosition(), 2);
    EXPECT_EQ(session->book.CurFileName(), f[2]);

    settings.ChangeNewOrder = true;
    host.Show(session->OnItemNewFileClick(3));
    EXPECT_EQ(List(), (std::vector<std::string>{f[3], f[0], f[1], f[2]}));
    EXPECT_EQ(session->recent.RecentPosition(), 0);
}

TEST_F(ReaderSessionTest, ClearingARangeKeepsTheDocumentOnShow) {
    const auto f = Files(10);
    host.Show(session->OpenBatch(f, BatchSource::OpenDialog));
    host.Show(session->OnItemNewFileClick(6));
    // Entry 6 is on show. This call leaves 7 of 10 entries: f[6] moves to position 3, the position
    // on show follows it, and the captions renumber ("4) ", "7) ").
    session->recent.ClearRange(3, 5);
    EXPECT_EQ(session->recent.Count(), 7);
    EXPECT_EQ(session->recent.RecentPosition(), 3);
    EXPECT_EQ(session->recent.Caption(3), "4) " + f[6]);
    EXPECT_EQ(session->recent.Caption(6), "7) " + f[9]);

    // This call removes the entry on show, so no position is current.
    session->recent.ClearRange(5, 2);
    EXPECT_EQ(List(), (std::vector<std::string>{f[0], f[8], f[9]}));
    EXPECT_EQ(session->recent.RecentPosition(), -1);

    session->recent.ClearAll();
    EXPECT_TRUE(List().empty());
    Restart();
    EXPECT_TRUE(List().empty());
    // After ClearAll, the stored slot order is reset, so position 49 maps to slot 49 again.
    EXPECT_EQ(reg.Read(FileKey, "最新文件顺序49"), "49");
}

TEST_F(ReaderSessionTest, PreviousAndNextNovelStopAtTheEnds) {
    const auto f = Files(3);
    host.Show(session->OpenBatch(f, BatchSource::OpenDialog));
    // At the top, OpenPrevNovel does nothing; at the bottom, OpenNextNovel does nothing.
    host.Show(session->OpenPrevNovel());
    EXPECT_EQ(session->book.CurFileName(), f[0]);
    host.Show(session->OpenNextNovel());
    host.Show(session->OpenNextNovel());
    EXPECT_EQ(session->book.CurFileName(), f[2]);
    host.Show(session->OpenNextNovel());
    EXPECT_EQ(session->book.CurFileName(), f[2]);
    host.Show(session->OpenPrevNovel());
    EXPECT_EQ(session->book.CurFileName(), f[1]);
}

TEST_F(ReaderSessionTest, OpeningAnHtmlPageTurnsTheHtmlStepOn) {
    // The extension is matched without regard to case: ".HTM" turns the HTML step on.
    host.Show(session->OpenBatch({File("page.HTM", "<p>hello</p>")}, BatchSource::Drop));
    EXPECT_TRUE(settings.switches.Html);
    EXPECT_EQ(session->book.store().Processed(1), "\r\nhello");
}

TEST_F(ReaderSessionTest, ATooLargeFileIsListedButNotOpened) {
    const std::string small = File("small.txt");
    host.Show(session->OpenBatch({small}, BatchSource::OpenDialog));
    // One byte over MaxFileSize.
    const std::string large = File("large.txt", std::string(MaxFileSize + 1, 'x'));
    host.Show(session->OpenBatch({large}, BatchSource::OpenDialog));
    // The large file is listed on top, but the small one stays on show, and the refusal is an
    // info, not a warning.
    EXPECT_EQ(List(), (std::vector<std::string>{large, small}));
    EXPECT_EQ(session->book.CurFileName(), small);
    EXPECT_EQ(host.infos.size(), 1u);
}

TEST_F(ReaderSessionTest, ArchiveReferencesAreListedUnchecked) {
    bool registered = false;
    // The out-parameter reports that the reference was listed, although the archive does not
    // exist; references are not checked when listed.
    host.Show(session->OpenItemFile("/no/such.zip|dir\\a.txt", &registered));
    EXPECT_TRUE(registered);
    EXPECT_EQ(List(), std::vector<std::string>{"/no/such.zip|dir\\a.txt"});
    EXPECT_TRUE(host.warnings.empty());
}

TEST_F(ReaderSessionTest, PathsThatDifferInCaseAreTwoFiles) {
    const std::string lower = File("book.txt");
    const std::string upper = File("BOOK.txt");
    host.Show(session->OpenBatch({lower, upper}, BatchSource::OpenDialog));
    EXPECT_EQ(List(), (std::vector<std::string>{lower, upper}));
}

TEST_F(ReaderSessionTest, FirstStartShowsTheReadme) {
    host.Show(session->Start({}, dir.path().string()));
    EXPECT_EQ(session->book.CurFileName(), "");
    EXPECT_EQ(session->book.pages().CurYe(), 1);
    EXPECT_EQ(session->book.LabelPage1().substr(0, 8), Utf8ToGbk("青灯书屋"));
    // A first start has no earlier page to restore.
    EXPECT_FALSE(session->TakeRestoreYe());
}

TEST_F(ReaderSessionTest, StartComesBackToThePreviousDocumentAndPage) {
    std::string text;
    for (int i = 1; i <= 100; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    const auto f = Files(2);
    const std::string novel = File("novel.txt", text);
    host.Show(session->OpenBatch({f[0], novel, f[1]}, BatchSource::OpenDialog));
    host.Show(session->OnItemNewFileClick(1));
    session->ChangeYe(7);
    // The state Closing returns is saved into reg, and Start then reopens that document at that
    // page.
    SaveSettings(reg, settings, session->Closing({0, 0, 596, 380}, false, {}));

    Restart();
    host.Show(session->Start({}, dir.path().string()));
    EXPECT_EQ(session->book.CurFileName(), novel);
    EXPECT_EQ(session->recent.RecentPosition(), 1);
    // true after a restore from the last run; false on a first start or, see KeptPageTest, on a
    // command-line open.
    EXPECT_TRUE(session->TakeRestoreYe());
    EXPECT_EQ(session->book.pages().CurYe(), 7);
    EXPECT_EQ(session->book.LabelPage1().substr(0, 9), "line 61\r\n");
}

TEST_F(ReaderSessionTest, APreviousDocumentThatIsGoneGivesTheReadme) {
    const std::string novel = File("novel.txt");
    host.Show(session->OpenBatch({novel}, BatchSource::OpenDialog));
    SaveSettings(reg, settings, session->Closing({0, 0, 596, 380}, false, {}));
    std::filesystem::remove(novel);
    Restart();
    host.Show(session->Start({}, dir.path().string()));
    // One warning for the missing document, and nothing opens.
    EXPECT_EQ(host.warnings,
              std::vector<std::string>{"打开文件 " + novel + " 失败！\r\n请检查文件是否存在。"});
    EXPECT_EQ(session->book.CurFileName(), "");
}

TEST_F(ReaderSessionTest, TheCommandLineOpensItsFirstPath) {
    File("my novel.txt");
    const std::string b = File("b.txt");
    // "my" and "novel.txt" are joined back into one path. The list keeps command-line order with
    // the first path on top, and that path opens.
    host.Show(session->Start({"my", "novel.txt", b}, dir.path().string()));
    const std::string a = (dir.path() / "my novel.txt").string();
    EXPECT_EQ(List(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(session->book.CurFileName(), a);

    Restart();
    host.Show(session->Start({"/no/such.txt"}, dir.path().string()));
    EXPECT_EQ(session->book.CurFileName(), "");
    EXPECT_EQ(host.warnings.size(), 1u);
}

TEST_F(ReaderSessionTest, NamesThatAreNotRegularFilesAreRefusedAndTheReaderGoesOn) {
    const std::string folder = (dir.path() / "folder.blf").string();
    std::filesystem::create_directory(folder);
    const std::string fifo = (dir.path() / "fifo.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = (dir.path() / "zeros.txt").string();
    std::filesystem::create_symlink("/dev/zero", device);
    const std::string novel = File("novel.txt");
    // The library's lines are the folder, the folder name with a NUL and "x" appended, and the
    // novel.
    const std::string library = File("shelf.blf", folder + "\n" + folder + '\0' + "x\n" + novel);

    host.Show(session->Start({folder, fifo, device, library}, dir.path().string()));
    EXPECT_EQ(List(), std::vector<std::string>{novel});
    EXPECT_EQ(session->book.CurFileName(), novel);
    // The order follows RebuildPaths, which gives the last path first: the library's two bad
    // lines, then the device, the FIFO and the folder. Only the novel is registered and opened.
    EXPECT_EQ(host.warnings, (std::vector<std::string>{
                                 "打开文件 " + folder + " 失败！\r\n请检查文件是否存在。",
                                 "打开文件 " + folder + '\0' + "x 失败！\r\n请检查文件是否存在。",
                                 "打开文件 " + device + " 失败！\r\n请检查文件是否存在。",
                                 "打开文件 " + fifo + " 失败！\r\n请检查文件是否存在。",
                                 "打开文件 " + folder + " 失败！\r\n请检查文件是否存在。"}));
}

TEST_F(ReaderSessionTest, SavingWritesTheProcessedText) {
    settings.switches.BIG5 = true;
    settings.switches.HangD = true;
    host.Show(
        session->OpenBatch({File("big5.txt", "\xB0\xEA\xA4\x40\r\nx\r\n")}, BatchSource::Drop));
    const std::string out = (dir.path() / "out.txt").string();
    // The file receives the text as processed under the two switches, not the source bytes.
    ASSERT_TRUE(host.Show(session->SaveText(out)));
    EXPECT_EQ(ReadFileBytes(out), "\xB9\xFA\xD2\xBB\r\nx\r\n");
}

} // namespace
} // namespace pageloom

namespace pageloom {
namespace {

// 100 lines "n1" ... "n100": 10 pages of 10 lines.
std::string HundredLines() {
    std::string text;
    for (int i = 1; i <= 100; ++i)
        text += "n" + std::to_string(i) + "\r\n";
    return text;
}

std::string WholeText(const ChunkStore& store) {
    std::string text;
    // Chunks are numbered from 1 to ChunkCount, and joining them gives the whole processed text.
    for (int i = 1; i <= store.ChunkCount; ++i)
        text += std::string_view(store.Processed(i));
    return text;
}

TEST_F(ReaderSessionTest, TheClipboardIsADocumentOfItsOwn) {
    const std::string novel = File("novel.txt", HundredLines());
    host.Show(session->OpenBatch({novel}, BatchSource::OpenDialog));
    session->ChangeYe(5);
    host.clipboard = "clipped\r\n";
    // The clipboard opens as its own document on page 1, with no list entry, while the listed
    // novel stays listed.
    session->ShowClipboard();
    EXPECT_EQ(session->book.CurFileName(), "剪贴板");
    EXPECT_EQ(session->book.pages().CurYe(), 1);
    EXPECT_EQ(session->recent.RecentPosition(), -1);
    EXPECT_FALSE(session->DocumentNamed());
    EXPECT_EQ(List(), std::vector<std::string>{novel});
    EXPECT_EQ(session->book.LabelPage1().substr(0, 9), "clipped\r\n");
}

TEST_F(ReaderSessionTest, RefreshReadsAFileAgainFromItsFirstPage) {
    const std::string novel = File("novel.txt", HundredLines());
    host.Show(session->OpenBatch({novel}, BatchSource::OpenDialog));
    session->ChangeYe(7);
    // The file is rewritten with a new first line while it is on show.
    File("novel.txt", "changed\r\n" + HundredLines());
    host.Show(session->Refresh());
    EXPECT_EQ(session->book.pages().CurYe(), 1);
    EXPECT_EQ(session->book.LabelPage1().substr(0, 9), "changed\r\n");

    // A file no longer listed is listed again first.
    session->recent.DeleteNewItem(0);
    session->recent.SetRecentPosition(-1);
    host.Show(session->Refresh());
    EXPECT_EQ(List(), std::vector<std::string>{novel});
    EXPECT_EQ(session->recent.RecentPosition(), 0);
    EXPECT_TRUE(host.warnings.empty());
}

TEST_F(ReaderSessionTest, RefreshReadsTheClipboardAgainOnTheSamePage) {
    host.clipboard = HundredLines();
    session->ShowClipboard();
    session->ChangeYe(5);
    host.clipboard = "new\r\n" + HundredLines();
    host.Show(session->Refresh());
    // Unlike a file, the clipboard is reread on the page it was on.
    EXPECT_EQ(session->book.pages().CurYe(), 5);
    EXPECT_EQ(WholeText(session->book.store()).substr(0, 5), "new\r\n");
}

TEST_F(ReaderSessionTest, AnEditIsWrittenInPlaceOrLeftAlone) {
    const std::string text = HundredLines();
    host.Show(session->OpenBatch({File("novel.txt", text)}, BatchSource::OpenDialog));
    session->ChangeYe(5);

    session->BeginEdit();
    const std::string left = session->book.EditorLeft();
    const std::string right = session->book.EditorRight();
    EXPECT_EQ(left.substr(0, 5), "n41\r\n");
    session->SaveEdit(left, right);
    EXPECT_EQ(WholeText(session->book.store()), text);
    EXPECT_EQ(session->book.pages().CurYe(), 5);

    session->BeginEdit();
    session->AbandonEdit();
    EXPECT_FALSE(session->book.EditMode());
    EXPECT_EQ(session->book.LabelPage1().substr(0, 5), "n41\r\n");

    session->BeginEdit();
    // Only the first line changes; its neighbours show that the rest of the text is kept as it
    // was.
    session->SaveEdit("N41\r\n" + left.substr(5), session->book.EditorRight());
    EXPECT_EQ(session->book.pages().CurYe(), 5);
    EXPECT_EQ(session->book.LabelPage1().substr(0, 5), "N41\r\n");
    EXPECT_NE(WholeText(session->book.store()).find("n40\r\nN41\r\nn42\r\n"), std::string::npos);
}

// Lines "<stem>1" ... "<stem><count>": 10 lines a page, so page n begins with line 10n - 9.
std::string NumberedLines(const std::string& stem, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += stem + std::to_string(i) + "\r\n";
    return text;
}

class KeptPageTest : public ReaderSessionTest {
protected:
    KeptPageTest() {
        // 250 lines each make 25 pages.
        a = File("a.txt", NumberedLines("a", 250));
        b = File("b.txt", NumberedLines("b", 250));
    }
    int CurYe() const { return session->book.pages().CurYe(); }
    std::string FirstLine() const {
        const std::string& page = session->book.LabelPage1();
        return page.substr(0, page.find('\r'));
    }
    FileErrors Reopen(const std::string& path) {
        // Opens the path at its current position in the list.
        return session->OnItemNewFileClick(session->recent.Find(path));
    }
    std::string StoredPage(const std::string& path) {
        // "none" means that no value is stored; "" means that an empty value was written.
        return reg.Read(FileKey, RecentPageValue(session->recent.Slot(session->recent.Find(path))))
            .value_or("none");
    }

    std::string a, b; // 25 pages each
};

TEST_F(KeptPageTest, EachListedBookComesBackToTheLeftPageItWasLeftAt) {
    host.Show(session->OpenBatch({a, b}, BatchSource::OpenDialog));
    // Leaving a for b stores page 19 under a's slot, and b starts at page 1.
    session->ChangeYe(19);
    host.Show(Reopen(b));
    EXPECT_EQ(CurYe(), 1);
    EXPECT_EQ(StoredPage(a), "19");
    session->ChangeYe(6); // the spread of pages 5 and 6

    host.Show(Reopen(a));
    EXPECT_EQ(CurYe(), 19);
    EXPECT_EQ(FirstLine(), "a181");
    EXPECT_EQ(session->recent.RecentPosition(), 0);
    // From position 0 the next novel is b, at its kept left page 5, which begins with b41.
    host.Show(session->OpenNextNovel());
    EXPECT_EQ(CurYe(), 5);
    EXPECT_EQ(FirstLine(), "b41");

    // Leaving for the clipboard or the readme keeps the page too.
    session->ChangeYe(11);
    host.clipboard = "clipped\r\n";
    session->ShowClipboard();
    host.Show(Reopen(b));
    EXPECT_EQ(CurYe(), 11);
    session->ChangeYe(13);
    session->ShowReadme();
    host.Show(session->OpenBatch({b}, BatchSource::Drop));
    EXPECT_EQ(CurYe(), 13);
    EXPECT_TRUE(host.warnings.empty());
}

TEST_F(KeptPageTest, TheKeptPageFollowsItsEntryAndLeavesWithItsSlot) {
    const auto f = Files(52);
    host.Show(session->OpenBatch({a}, BatchSource::OpenDialog));
    session->ChangeYe(19);
    host.Show(session->OpenBatch({f[0], f[1]}, BatchSource::Drop));
    // The drop puts f[0] and f[1] above a.
    ASSERT_EQ(session->recent.Find(a), 2);

    // Moved to the top on opening, or by a drop that clears its bookmarks: the page stays.
    settings.ChangeNewOrder = true;
    host.Show(Reopen(a));
    EXPECT_EQ(List().front(), a);
    EXPECT_EQ(CurYe(), 19);
    settings.ChangeNewOrder = false;
    settings.ClearLabelInfo = true;
    host.Show(session->OpenItemFile(f[2]));
    host.Show(session->OpenBatch({a}, BatchSource::Drop));
    EXPECT_EQ(session->recent.Find(a), 0);
    EXPECT_EQ(CurYe(), 19);

    // a, on show, is pushed to the last position, then out of the list by a long book that takes
    // its slot: that book starts at page 1 and a's page is kept nowhere.
    const int slot = session->recent.Slot(0);
    // The list is a, f[2], f[0], f[1]. Forty-nine more files make 53, so a ends at position 49 and
    // the other three fall out.
    for (int i = 3; i < 52; ++i)
        host.Show(session->OpenItemFile(f[i]));
    ASSERT_EQ(session->recent.Find(a), 49);
    // b is not listed, so it takes a's slot on top. It starts at page 1, and the slot's stored
    // page is written empty.
    host.Show(session->OpenBatch({b}, BatchSource::Drop));
    ASSERT_EQ(session->recent.Find(a), -1);
    ASSERT_EQ(session->recent.Slot(0), slot);
    EXPECT_EQ(CurYe(), 1);
    EXPECT_EQ(session->recent.Page(0), 0);
    EXPECT_EQ(reg.Read(FileKey, RecentPageValue(slot)), "");
}

TEST_F(KeptPageTest, AKeptPageSurvivesARestartAndTheCommandLineOpensThere) {
    host.Show(session->OpenBatch({a, b}, BatchSource::OpenDialog));
    session->ChangeYe(19);
    host.Show(Reopen(b));
    session->ChangeYe(7);
    SaveSettings(reg, settings, session->Closing({0, 0, 596, 380}, false, {}));

    Restart();
    // A command-line open goes to the kept page but does not count as a restore.
    host.Show(session->Start({a}, dir.path().string()));
    EXPECT_EQ(session->book.CurFileName(), a);
    EXPECT_FALSE(session->TakeRestoreYe());
    EXPECT_EQ(CurYe(), 19);
    // b's page 7 was stored by Closing, although b was never left.
    host.Show(Reopen(b)); // kept at close
    EXPECT_EQ(CurYe(), 7);
    EXPECT_EQ(FirstLine(), "b61");
}

// "刷新" and "文件编码" read the document again from page 1, whatever page its entry keeps.
TEST_F(KeptPageTest, ReadingAgainStartsAtPageOne) {
    const std::pair<const char*, std::function<FileErrors()>> commands[] = {
        {"refresh", [&] { return session->Refresh(); }},
        {"encoding", [&] { return session->ReopenInEncoding(EncodingChoice::Gb18030); }},
    };
    host.Show(session->OpenBatch({a, b}, BatchSource::OpenDialog));
    for (const auto& [name, command] : commands) {
        // Page 19 is put into a's entry through a switch away and back, and checked before each
        // command.
        session->ChangeYe(19);
        host.Show(Reopen(b));
        host.Show(Reopen(a));
        ASSERT_EQ(CurYe(), 19) << name;
        host.Show(command());
        EXPECT_EQ(session->book.CurFileName(), a) << name;
        EXPECT_EQ(CurYe(), 1) << name;
        EXPECT_EQ(FirstLine(), "a1") << name;
    }
}

// A registry write may cost a file write: a page that did not change is not written again.
TEST_F(KeptPageTest, AKeptPageIsWrittenOnlyWhenItChanges) {
    host.Show(session->OpenBatch({a, b}, BatchSource::OpenDialog));
    // The value names of the two entries' pages, taken from their slots.
    const std::string pageOfA = RecentPageValue(session->recent.Slot(0));
    const std::string pageOfB = RecentPageValue(session->recent.Slot(1));
    session->ChangeYe(19);
    host.Show(Reopen(b));
    host.Show(Reopen(a));
    // After one switch each way, each page value has been written once.
    EXPECT_EQ(reg.writes[pageOfA], 1);
    EXPECT_EQ(reg.writes[pageOfB], 1);

    host.Show(Reopen(b));
    // b is already at page 1, so closing stores nothing new.
    session->ChangeYe(1);
    SaveSettings(reg, settings, session->Closing({0, 0, 596, 380}, false, {}));
    EXPECT_EQ(reg.writes[pageOfA], 1);
    EXPECT_EQ(reg.writes[pageOfB], 1);
    // The page changed, so closing writes b's value a second time.
    session->ChangeYe(3);
    SaveSettings(reg, settings, session->Closing({0, 0, 596, 380}, false, {}));
    EXPECT_EQ(reg.writes[pageOfB], 2);
    EXPECT_EQ(StoredPage(b), "3");
}

// Two readers on one registry: a page is kept with its file's entry, and the opened entry is
// the one named, wherever the other reader moved them meanwhile.
TEST_F(KeptPageTest, APageIsKeptWithItsEntryWhereverAnotherReaderMovedIt) {
    const auto f = Files(2);
    host.Show(session->OpenBatch({a, b}, BatchSource::OpenDialog));
    session->ChangeYe(19);

    // A second session on the same registry, like a second reader running at once.
    Settings otherSettings;
    Init_Var(reg, {dir.path().string(), "", nullptr}, otherSettings);
    ReaderSession other(host, host, host, reg, otherSettings);
    other.book.SetPageArea(84, 160);
    other.recent.Load();
    // The other reader's list becomes f1, f2, a, b; this session's copy still reads a, b.
    host.Show(other.OpenBatch(f, BatchSource::Drop)); // f1, f2, a, b

    // Index 1 in this session's view is b, and the entry opened is b, now at position 3 in the
    // shared list.
    host.Show(session->OnItemNewFileClick(1)); // b, in the list as this reader last saw it
    EXPECT_EQ(session->book.CurFileName(), b);
    EXPECT_EQ(session->recent.RecentPosition(), 3);
    // The other reader finds page 19, stored under a's entry when this session left a.
    host.Show(other.OnItemNewFileClick(other.recent.Find(a)));
    EXPECT_EQ(other.book.pages().CurYe(), 19);
    EXPECT_EQ(other.book.LabelPage1().substr(0, 6), "a181\r\n");
}

} // namespace
} // namespace pageloom
