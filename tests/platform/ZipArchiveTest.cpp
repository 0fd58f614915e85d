/*
 * Checks listing and single-entry extraction of zip archives that ZipFixture builds in a temporary
 * folder. ListArchive gives entry names in stored order. ExtractArchiveEntry writes one named
 * entry below a target folder and answers an ExtractResult that tells written, unsafe, encrypted,
 * too large, missing and non-archive cases apart. The fixture gives each test its own TempDir, a
 * fixed target folder inside it and a helper that finds stray files, so a test can check that
 * nothing landed outside the target. Several tests rewrite the same archive path and extract
 * again, which relies on extraction replacing what is already there.
 */
#include "platform/ZipArchive.h"

#include "core/text/Gbk.h"

#include "TempDir.h"
#include "ZipFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

class ZipArchiveTest : public testing::Test {
protected:
    // The target lies inside the test's TempDir, so FilesOutsideTarget can tell extracted files
    // from everything else by path prefix alone.
    std::string Target() const { return (dir.path() / "zip").string(); }
    // The default limit of 1 << 20 bytes (1 MiB) is above every entry extracted without an
    // explicit limit, so only the size test meets TooLarge.
    ExtractResult Extract(const std::string& archive, const std::string& entry,
                          std::uintmax_t limit = 1 << 20) {
        return ExtractArchiveEntry(archive, entry, Target(), limit);
    }
    // Every file below the test's folder, other than the archives themselves.
    std::vector<std::string> FilesOutsideTarget() const {
        std::vector<std::string> files;
        // Walks the whole TempDir; a path counts as inside the target when its string starts with
        // the target string, and a .zip file is left out wherever it lies.
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            if (!entry.path().string().starts_with(Target()) && entry.path().extension() != ".zip")
                files.push_back(entry.path().string());
        return files;
    }

    // gtest makes a new fixture per test, so each test gets a fresh folder and the x.zip archives
    // of different tests never meet.
    TempDir dir;
};

// A folder entry such as doc/ is listed with its trailing slash; img/ has no entry of its own, so
// only img/c.jpg appears.
TEST_F(ZipArchiveTest, ListsEveryEntryWithFoldersInStoredOrder) {
    const std::string archive = ZipFixture((dir.path() / "x.zip").string())
                                    .File("a.txt", "A")
                                    .Folder("doc/")
                                    .File("doc/b.htm", "<p>B</p>")
                                    .File("img/c.jpg", "C")
                                    .Write();
    EXPECT_EQ(ListArchive(archive),
              (std::vector<std::string>{"a.txt", "doc/", "doc/b.htm", "img/c.jpg"}));
}

// Chinese Windows stores names in GBK without the UTF-8 flag; newer tools store UTF-8 with it.
// Both read as the same name, and that name extracts the entry it came from.
TEST_F(ZipArchiveTest, NamesAreDecodedByTheirFlagAndExtractUnderTheDecodedName) {
    const std::string name = "第一部 上.txt";
    // The GBK bytes carry the CP437 flag, that is no UTF-8 flag, so the same text can come out of
    // both entries only if unflagged names are decoded as GBK.
    const std::string archive = ZipFixture((dir.path() / "x.zip").string())
                                    .File("gbk/" + Utf8ToGbk(name), "from gbk", ZIP_FL_ENC_CP437)
                                    .File("utf8/" + name, "from utf8", ZIP_FL_ENC_UTF_8)
                                    .Write();
    EXPECT_EQ(ListArchive(archive), (std::vector<std::string>{"gbk/" + name, "utf8/" + name}));
    for (const auto& [entry, bytes] :
         {std::pair{"gbk/" + name, "from gbk"}, std::pair{"utf8/" + name, "from utf8"}}) {
        // Extraction is asked for by the decoded UTF-8 name, so the lookup must match names after
        // decoding, and the file lands under that UTF-8 path.
        ASSERT_EQ(Extract(archive, entry), ExtractResult::Written) << entry;
        EXPECT_EQ(ReadFileBytes(fs::path(Target()) / entry), bytes);
    }
}

TEST_F(ZipArchiveTest, ExtractionMakesFoldersAndReplacesAnEarlierCopyWithoutAsking) {
    const std::string path = (dir.path() / "x.zip").string();
    ZipFixture(path).File("doc/b.htm", "first").Write();
    ASSERT_EQ(Extract(path, "doc/b.htm"), ExtractResult::Written);
    // The archive at the same path is rewritten with new content; the second extraction must
    // overwrite the doc/b.htm left by the first without an error.
    ZipFixture(path).File("doc/b.htm", "second").Write();
    ASSERT_EQ(Extract(path, "doc/b.htm"), ExtractResult::Written);
    EXPECT_EQ(ReadFileBytes(fs::path(Target()) / "doc" / "b.htm"), "second");
    // The target folder made by extraction must carry owner-only permission bits, 0700.
    struct stat st {};
    ASSERT_EQ(stat(Target().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Names that would leave the folder and link entries are never written, whatever the archive
// holds; no file appears anywhere.
TEST_F(ZipArchiveTest, NamesAndLinksThatLeaveTheFolderAreRefused) {
    // Covers a parent step, absolute and drive-letter roots, a climb hidden behind a real folder,
    // a dot step, and a link entry whose target climbs out.
    const std::string archive = ZipFixture((dir.path() / "x.zip").string())
                                    .File("../escape.txt", "out")
                                    .File("/abs.txt", "out")
                                    .File("C:/drive.txt", "out")
                                    .File("a/../../up.txt", "out")
                                    .File("a/./dot.txt", "out")
                                    .Link("link.txt", "../../outside.txt")
                                    .Write();
    // The empty name and a//b.txt are not in the archive yet answer Unsafe rather than
    // NoSuchEntry, so the name is judged before it is looked up; a/./dot.txt is refused although
    // it stays inside.
    for (const char* entry : {"../escape.txt", "/abs.txt", "C:/drive.txt", "a/../../up.txt",
                              "a/./dot.txt", "link.txt", "", "a//b.txt"})
        EXPECT_EQ(Extract(archive, entry), ExtractResult::Unsafe) << entry;
    EXPECT_TRUE(FilesOutsideTarget().empty());
    EXPECT_FALSE(fs::exists(fs::path(Target()) / "link.txt"));
}

// A link planted inside the folder (by anything but this code) is never written through.
TEST_F(ZipArchiveTest, NoWriteFollowsALinkInTheFolder) {
    const std::string archive = ZipFixture((dir.path() / "x.zip").string())
                                    .File("doc/b.htm", "B")
                                    .File("a.txt", "A")
                                    .Write();
    fs::create_directories(dir.path() / "outside");
    fs::create_directories(Target());
    // The links are made after the target exists: doc points at the outside folder and a.txt at a
    // not yet existing file there, so a write that followed either would create a file in outside.
    fs::create_directory_symlink(dir.path() / "outside", fs::path(Target()) / "doc");
    fs::create_symlink(dir.path() / "outside" / "a.txt", fs::path(Target()) / "a.txt");
    // WriteFailed, not Unsafe: the names pass the check and only the write is refused.
    EXPECT_EQ(Extract(archive, "doc/b.htm"), ExtractResult::WriteFailed);
    EXPECT_EQ(Extract(archive, "a.txt"), ExtractResult::WriteFailed);
    EXPECT_TRUE(fs::is_empty(dir.path() / "outside"));
}

TEST_F(ZipArchiveTest, AnEncryptedEntryAsksForAPasswordAndIsNotWritten) {
    const std::string archive =
        ZipFixture((dir.path() / "x.zip").string()).Encrypted("secret.txt", "hidden", "pw").Write();
    // An encrypted entry is still listed; only extraction notices the encryption, and the call
    // offers no password.
    EXPECT_EQ(ListArchive(archive), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(Extract(archive, "secret.txt"), ExtractResult::Encrypted);
    EXPECT_FALSE(fs::exists(fs::path(Target()) / "secret.txt"));
}

// An entry of the limit is written whole; one byte more, or 40 MB of zeros compressed to a few
// kB, is refused and leaves no file, not even the earlier copy it was to replace.
TEST_F(ZipArchiveTest, AnEntryLargerThanTheLimitIsRefusedAndLeavesNoFile) {
    const std::string archive = ZipFixture((dir.path() / "bomb.zip").string())
                                    .File("limit.txt", std::string(1000, 'a'))
                                    .File("doc/over.txt", std::string(1001, 'a'))
                                    .File("doc/zeros.txt", std::string(40 << 20, '\0'))
                                    .Write();
    // 40 << 20 zeros compress very well, so the archive stays below 200 000 bytes while one entry
    // unpacks to about 40 MB.
    EXPECT_LT(fs::file_size(archive), 200'000u);
    ASSERT_EQ(Extract(archive, "limit.txt", 1000), ExtractResult::Written);
    EXPECT_EQ(fs::file_size(fs::path(Target()) / "limit.txt"), 1000u);
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail 999, and this refusal also
    // removes the limit.txt written just before, as the loop below checks.
    ASSERT_EQ(Extract(archive, "limit.txt", 999), ExtractResult::TooLarge);
    EXPECT_EQ(Extract(archive, "doc/over.txt", 1000), ExtractResult::TooLarge);
    // Refused at a limit of 1 000 000, a fortieth of the entry's size.
    EXPECT_EQ(Extract(archive, "doc/zeros.txt", 1'000'000), ExtractResult::TooLarge);
    // Folders made on the way, such as doc, may remain; only files must be gone.
    for (const auto& item : fs::recursive_directory_iterator(Target()))
        EXPECT_TRUE(item.is_directory()) << item.path();
    EXPECT_TRUE(FilesOutsideTarget().empty());
}

TEST_F(ZipArchiveTest, MissingEntriesAndArchivesAreToldApart) {
    const std::string archive =
        ZipFixture((dir.path() / "x.zip").string()).File("a.txt", "A").Folder("doc/").Write();
    EXPECT_EQ(Extract(archive, "b.txt"), ExtractResult::NoSuchEntry);
    EXPECT_EQ(Extract(archive, "doc/"), ExtractResult::Unsafe); // a folder is no file entry
    // A missing path and a folder both give NoArchive; a file that exists but holds no zip gives
    // NotAnArchive, and listing it gives an empty vector.
    EXPECT_EQ(Extract((dir.path() / "none.zip").string(), "a.txt"), ExtractResult::NoArchive);
    EXPECT_EQ(Extract(dir.path().string(), "a.txt"), ExtractResult::NoArchive);
    const std::string text = dir.Write("text.zip", "not an archive at all");
    EXPECT_EQ(Extract(text, "a.txt"), ExtractResult::NotAnArchive);
    EXPECT_TRUE(ListArchive(text).empty());
}

TEST_F(ZipArchiveTest, AFifoNamedZipIsNeitherListedNorWaitedFor) {
    const std::string fifo = (dir.path() / "pipe.zip").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO opened for reading waits for a writer, so these calls returning at all show they
    // never wait on it; it is treated like a missing archive.
    EXPECT_TRUE(ListArchive(fifo).empty());
    EXPECT_EQ(Extract(fifo, "a.txt"), ExtractResult::NoArchive);
}

// An archive cut at any byte, or with any byte of its data changed, lists nothing or its
// whole directory, and never leaves a half-extracted file.
TEST_F(ZipArchiveTest, CutOrDamagedArchivesNeverLeaveAHalfWrittenFile) {
    // The whole archive's bytes are kept in memory; cut and damaged copies are written under other
    // names beside it.
    const std::string whole = ReadFileBytes(ZipFixture((dir.path() / "whole.zip").string())
                                                .File("a.txt", std::string(3000, 'a'))
                                                .File("doc/b.htm", "<p>B</p>")
                                                .Write());
    const std::vector<std::string> all{"a.txt", "doc/b.htm"};
    // Every prefix length from 0 up to one byte short of the whole is tried in turn.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const std::string archive = dir.Write("cut.zip", whole.substr(0, cut));
        const std::vector<std::string> listed = ListArchive(archive);
        // A partial listing is never allowed: either no names or both.
        EXPECT_TRUE(listed.empty() || listed == all) << "cut at " << cut;
        // When extraction does not answer Written, no a.txt may exist, so a partly decoded file
        // must not be left behind.
        if (Extract(archive, "a.txt") != ExtractResult::Written)
            EXPECT_FALSE(fs::exists(fs::path(Target()) / "a.txt")) << "cut at " << cut;
        else
            EXPECT_EQ(ReadFileBytes(fs::path(Target()) / "a.txt"), std::string(3000, 'a'));
        // Clearing the target keeps a file written at one cut from hiding a failure at the next.
        fs::remove_all(Target());
    }
    // XOR with 0x55 changes each byte of the range in turn; Written is accepted only when exactly
    // the 3000 'a's come out.
    for (std::size_t at = 30; at < 60; ++at) { // inside a.txt's compressed data
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x55);
        const std::string archive = dir.Write("damaged.zip", damaged);
        const ExtractResult result = Extract(archive, "a.txt");
        if (result == ExtractResult::Written)
            EXPECT_EQ(ReadFileBytes(fs::path(Target()) / "a.txt"), std::string(3000, 'a'));
        else
            EXPECT_FALSE(fs::exists(fs::path(Target()) / "a.txt")) << "changed at " << at;
        fs::remove_all(Target());
    }
}

} // namespace
} // namespace pageloom
