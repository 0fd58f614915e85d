// Opening ZIP archives and their entries through the recent-file list, with the real
// extraction and a chooser that picks what the test says.
#include "reader/engine/session/ReaderSession.h"

#include "platform/ZipArchive.h"
#include "reader/engine/document/ArchiveReference.h"
#include "reader/engine/document/ArchiveSource.h"
#include "reader/engine/document/DocumentLoader.h"

#include "ScriptedHost.h"
#include "TempDir.h"
#include "ZipFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

// Chooses the rows the test names (top to bottom) and extracts into the test's folder.
class ChosenRows : public ArchiveSource {
public:
    explicit ChosenRows(std::string folder) : folder_(std::move(folder)) {}

    std::optional<std::vector<ArchiveRow>> rows; // nothing: the choice is cancelled
    std::vector<std::string> shown;              // the archives the chooser was shown for

    std::optional<std::vector<std::string>> ChooseEntries(const std::string& archive) override {
        shown.push_back(archive);
        if (!rows)
            return std::nullopt;
        std::vector<std::string> references;
        for (auto row = rows->rbegin(); row != rows->rend(); ++row)
            references.push_back(ArchiveReference(archive, *row));
        return references;
    }
    FileResult<std::string> Extract(const std::string& archive, const std::string& entry) override {
        switch (ExtractArchiveEntry(archive, entry, folder_, MaxFileSize)) {
        case ExtractResult::Written:
            return folder_ + "/" + entry;
        case ExtractResult::TooLarge:
            return FileError::TooLarge(archive + "|" + entry);
        default:
            return ArchiveEntryFailed(archive);
        }
    }

private:
    std::string folder_;
};

class ReaderSessionArchiveTest : public testing::Test {
protected:
    ReaderSessionArchiveTest() {
        Init_Var(reg, {dir.path().string(), TempFolder(), nullptr}, settings);
        session = std::make_unique<ReaderSession>(host, host, host, reg, settings);
        session->SetArchiveSource(&archives);
        session->book.SetPageArea(84, 160); // 10 lines of 10 bytes
        session->recent.Load();
    }
    std::string TempFolder() const { return (dir.path() / "~YarrowZip").string(); }
    std::vector<std::string> List() const {
        std::vector<std::string> list;
        for (int p = 0; p < session->recent.Count(); ++p)
            list.push_back(session->recent.GetIndexFilename(p));
        return list;
    }
    std::string Novels(const std::string& name) {
        return ZipFixture((dir.path() / name).string())
            .File("a.txt", "novel A\r\n")
            .Folder("doc/")
            .File("doc/b.htm", "<p>novel B</p>")
            .Encrypted("secret.txt", "hidden", "pw")
            .Write();
    }
    std::string Shown() const { return session->book.LabelPage1(); }

    TempDir dir;
    MemoryRegistry reg;
    ScriptedHost host;
    Settings settings;
    ChosenRows archives{TempFolder()};
    std::unique_ptr<ReaderSession> session;
};

TEST_F(ReaderSessionArchiveTest, ChosenEntriesAreListedAboveTheArchiveAndTheTopmostOpens) {
    for (const std::string name : {"x.zip", "y.LDFZ"}) {
        const std::string archive = Novels(name);
        archives.rows = {{{"a.txt", ""}, {"b.htm", "doc\\"}}};
        host.Show(session->OpenBatch({archive}, BatchSource::Drop));
        EXPECT_EQ(List().at(0), archive + "|a.txt");
        EXPECT_EQ(List().at(1), archive + "|doc\\b.htm");
        EXPECT_EQ(List().at(2), archive);
        EXPECT_EQ(session->book.CurFileName(), archive + "|a.txt");
        EXPECT_EQ(Shown().substr(0, 7), "novel A");
        EXPECT_FALSE(settings.switches.Html);
    }
    EXPECT_TRUE(host.warnings.empty());

    // The HTML entry, opened from the list, is extracted with its folder and read as HTML.
    const std::string htmlEntry = List().at(1);
    host.Show(session->OnItemNewFileClick(1));
    EXPECT_EQ(session->book.CurFileName(), htmlEntry);
    EXPECT_TRUE(fs::exists(fs::path(TempFolder()) / "doc" / "b.htm"));
    EXPECT_TRUE(settings.switches.Html);
    EXPECT_NE(Shown().find("novel B"), std::string::npos);
}

TEST_F(ReaderSessionArchiveTest, ACancelledOrEmptyChoiceRegistersNothingMore) {
    const std::string archive = Novels("x.zip");
    archives.rows = std::nullopt;
    host.Show(session->OpenBatch({archive}, BatchSource::OpenDialog));
    EXPECT_EQ(List(), std::vector<std::string>{archive});
    EXPECT_EQ(archives.shown, std::vector<std::string>{archive});
    EXPECT_EQ(session->book.CurFileName(), "");
    EXPECT_TRUE(host.warnings.empty());
}

TEST_F(ReaderSessionArchiveTest, AnEntryThatCannotBeExtractedIsReportedAndTheDocumentStays) {
    const std::string archive = Novels("x.zip");
    archives.rows = {{{"a.txt", ""}}};
    host.Show(session->OpenBatch({archive}, BatchSource::Drop));
    const std::string secret = archive + "|secret.txt";
    host.Show(session->OpenBatch({secret}, BatchSource::Drop));
    fs::remove(archive);
    host.Show(session->OpenBatch({archive + "|a.txt"}, BatchSource::Drop));
    EXPECT_EQ(host.warnings, (std::vector<std::string>{
                                 "打开文件 " + archive + " 失败！\r\n请检查ZIP文件是否有密码。",
                                 "打开文件 " + archive + " 失败！\r\n请检查文件是否存在。"}));
    EXPECT_EQ(Shown().substr(0, 7), "novel A");
}

// An entry larger than a document may be meets the size message its source gives, and
// nothing of it is left in the archive temp folder.
TEST_F(ReaderSessionArchiveTest, AnOversizedEntryMeetsTheSizeMessage) {
    const std::string archive = ZipFixture((dir.path() / "bomb.zip").string())
                                    .File("zeros.txt", std::string(40 << 20, '\0'))
                                    .Write();
    host.Show(session->OpenBatch({archive + "|zeros.txt"}, BatchSource::Drop));
    EXPECT_FALSE(fs::exists(fs::path(TempFolder()) / "zeros.txt"));
    EXPECT_EQ(host.infos,
              std::vector<std::string>{"文件 " + archive + "|zeros.txt 太大，无法打开。"});
    EXPECT_TRUE(host.warnings.empty());
    EXPECT_EQ(session->book.CurFileName(), "");
}

// On Linux a file name may hold "|"; such a path reads as a reference and is refused rather
// than opening an entry of the file before the bar.
TEST_F(ReaderSessionArchiveTest, AFileWhosePathHoldsABarIsRefused) {
    ZipFixture((dir.path() / "a").string()).File("b.txt", "the wrong file\r\n").Write();
    const std::string barred = dir.Write("a|b.txt", "the right file\r\n");
    host.Show(session->OpenBatch({barred}, BatchSource::Drop));
    EXPECT_EQ(host.warnings,
              std::vector<std::string>{"打开文件 " + barred + " 失败！\r\n文件路径中不能有“|”。"});
    EXPECT_EQ(session->book.CurFileName(), "");
}

} // namespace
} // namespace pageloom
