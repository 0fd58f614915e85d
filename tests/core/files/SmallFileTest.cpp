/*
 * Tests WriteSmallFile and RemoveLeftoversOf. A write replaces the whole file, and a cut or failed
 * write keeps the old bytes and returns a save error naming the file. Leftover temporaries of that
 * file are removed, and those of other files are kept. Both operations wait while another FileLock
 * on the path is held. Each call leaves a .lock file beside the target.
 */
#include "core/files/SmallFile.h"

#include "core/files/FileLock.h"

#include "FileSizeLimit.h"
#include "FolderListing.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace pageloom {
namespace {

TEST(SmallFile, WritesTheWholeFileInPlaceOfTheOld) {
    TempDir dir;
    const std::string path = (dir.path() / "tushu.ini").string();
    // The empty string checks that writing zero bytes is a valid whole write.
    for (const std::string bytes : {"1", "a longer list\r\nof two lines", "", "2"}) {
        ASSERT_TRUE(WriteSmallFile(path, bytes).ok()) << bytes;
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
    // Only the target and its lock file remain; no temporary outlives a successful write.
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"tushu.ini", "tushu.ini.lock"}));
}

TEST(SmallFile, AWriteCutAtAnyByteLeavesTheOldFileWholeAndSaysSo) {
    TempDir dir;
    const std::string old = "old list\r\n";
    const std::string path = dir.Write("images.ini", old);
    const std::string bytes = "the new list, longer than the old one\r\n" + std::string(100, 'x');
    const FileError expected = FileError::Failed("保存文件", path, CheckDisk);
    // Every cut must fail with the same disk error, however far the write got.
    for (rlim_t cut = 0; cut < bytes.size(); ++cut) {
        FileStatus status;
        {
            FileSizeLimit limit(cut);
            status = WriteSmallFile(path, bytes);
        }
        ASSERT_FALSE(status.ok()) << "cut at " << cut;
        ASSERT_EQ(status.error(), expected) << "cut at " << cut;
        ASSERT_EQ(ReadFileBytes(path), old) << "cut at " << cut;
        ASSERT_EQ(Listing(dir.path()), (std::set<std::string>{"images.ini", "images.ini.lock"}))
            << "a partial file stayed behind at " << cut;
    }
    // Without a limit the same bytes are written, so the failures came from the limit.
    ASSERT_TRUE(WriteSmallFile(path, bytes).ok());
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST(SmallFile, AMissingFolderIsAnErrorNamingTheFile) {
    TempDir dir;
    const std::string path = (dir.path() / "gone" / "updata.ini").string();
    const FileStatus status = WriteSmallFile(path, "1");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), FileError::Failed("保存文件", path, CheckDisk));
    // The missing folder is not created, and no lock file appears in its place.
    EXPECT_TRUE(Listing(dir.path()).empty());
}

TEST(SmallFile, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
    TempDir dir;
    const std::string path = dir.Write("error.htm", "page");
    dir.Write("error.htm.Ab3xZ9", "left over");
    dir.Write("error.htm.000000", "left over");
    dir.Write("style.css.Ab3xZ9", "another file's");
    dir.Write("error.htm.part~", "not ours");
    // Only error.htm plus a dot and six letters or digits is removed; another file's leftover and
    // .part~ stay, and the lock file is added.
    RemoveLeftoversOf(path);
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"error.htm", "error.htm.lock",
                                                          "style.css.Ab3xZ9", "error.htm.part~"}));
    EXPECT_EQ(ReadFileBytes(path), "page");
}

// Both operations wait while another writer holds the file's lock, and go on once it is free.
TEST(SmallFile, BothWaitForTheLockOfAnotherWriter) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> run;
        std::set<std::string> after;
    } cases[] = {
        {"write",
         [](const std::string& path) { ASSERT_TRUE(WriteSmallFile(path, "new").ok()); },
         {"lj.ini", "lj.ini.lock", "lj.ini.Ab3xZ9"}},
        {"leftovers", RemoveLeftoversOf, {"lj.ini", "lj.ini.lock"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("lj.ini", "old");
        dir.Write("lj.ini.Ab3xZ9", "left over");
        const std::set<std::string> before = Listing(dir.path());
        // The lock sits in an optional so reset can release it while the other thread is still
        // waiting.
        std::optional<FileLock> held(std::in_place, path);
        std::thread other([&] { c.run(path); });
        // The 200 ms give the other thread time to act if it did not wait for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(ReadFileBytes(path), "old") << c.what << ": went on under another's lock";
        EXPECT_TRUE(Listing(dir.path()).contains("lj.ini.Ab3xZ9")) << c.what;
        held.reset();
        other.join();
        // After a write the old leftover is still there, since WriteSmallFile does not clean;
        // after RemoveLeftoversOf it is gone.
        EXPECT_EQ(Listing(dir.path()), c.after) << c.what;
    }
}

} // namespace
} // namespace pageloom
