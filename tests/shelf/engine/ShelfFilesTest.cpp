/*
 * Checks ShelfFiles against a temporary folder: which list files a start creates, how loads and
 * saves read and write them, and what a failure reports and leaves on disk. Each test builds its
 * own TempDir and a ShelfFiles rooted there.
 */
#include "shelf/engine/ShelfFiles.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

TEST(ShelfFilesTest, AFirstStartWritesBothTemplates) {
    TempDir dir;
    const ShelfFiles files(dir.path().string());
    ASSERT_TRUE(files.CreateMissing().ok());
    EXPECT_EQ(ReadFileBytes(files.BookListPath()), BookListTemplate());
    EXPECT_EQ(ReadFileBytes(files.CoverListPath()), CoverListTemplate());
}

// A list deleted after the first start stays missing: opening it fails as it did before.
TEST(ShelfFilesTest, OneMissingListIsNotRecreated) {
    TempDir dir;
    const ShelfFiles files(dir.path().string());
    // The book list exists, so this is no first start and the missing cover list is not written.
    dir.Write("tushu.ini", "[book1]\r\n名\r\n/a.txt");
    // A temporary file such as an interrupted save leaves behind; CreateMissing must remove it.
    dir.Write("tushu.ini.Ab3xZ9", "left by a killed write");
    ASSERT_TRUE(files.CreateMissing().ok());
    EXPECT_FALSE(fs::exists(files.CoverListPath()));
    EXPECT_FALSE(fs::exists(dir.path() / "tushu.ini.Ab3xZ9"));
    const FileResult<LineList> covers = files.LoadCovers();
    ASSERT_FALSE(covers.ok());
    // Opening a missing file fails with the system's reason for ENOENT.
    EXPECT_EQ(covers.error().Text(),
              FailureText("打开文件", files.CoverListPath(), SystemReason(ENOENT)));
    const FileResult<LineList> books = files.LoadBooks();
    ASSERT_TRUE(books.ok());
    EXPECT_EQ(books.value().Line(PathLine(1)), "/a.txt");
}

TEST(ShelfFilesTest, SavedListsHoldEveryPositionAndReadBack) {
    TempDir dir;
    const ShelfFiles files(dir.path().string());
    LineList covers(CoverListTemplate());
    covers.SetLine(CoverLine(15), "/封面/十五.emf");
    ASSERT_TRUE(files.SaveCovers(covers).ok());
    EXPECT_EQ(ReadFileBytes(files.CoverListPath()), covers.Text(CoverListPositions));
    EXPECT_TRUE(ReadFileBytes(files.CoverListPath()).ends_with("[book15]\r\n/封面/十五.emf"));
    // CoverLine(15) is position 29, two lines per slot: 2·14+1.
    EXPECT_EQ(files.LoadCovers().value().Line(29), "/封面/十五.emf");
}

// A list that cannot be replaced is reported, and the write leaves nothing behind.
TEST(ShelfFilesTest, AFailedSaveIsReported) {
    TempDir dir;
    const ShelfFiles files(dir.path().string());
    // A directory where the file should be makes the replace fail.
    fs::create_directory(files.BookListPath());
    const FileStatus saved = files.SaveBooks(LineList(BookListTemplate()));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().Text(), FailureText("保存文件", files.BookListPath(), CheckDisk));
    EXPECT_TRUE(fs::is_directory(files.BookListPath()));
    // Only the directory and the lock file remain, so no temporary file outlives a failed write.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "tushu.ini" || name == "tushu.ini.lock") << name;
    }
}

} // namespace
} // namespace pageloom
