#include "core/files/FileError.h"
#include "core/files/AtomicFile.h"

#include "FileSizeLimit.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace pageloom {
namespace {

TEST(FileError, MessagesTakeTheirForm) {
    EXPECT_EQ(FileError::Failed("打开文件", "/书/a.txt", CheckFileExists).Text(),
              "打开文件 /书/a.txt 失败！\r\n请检查文件是否存在。");
    EXPECT_EQ(FileError::Failed("保存文件", "b.txt", CheckDisk).Text(),
              "保存文件 b.txt 失败！\r\n请检查磁盘是否错误。");
    EXPECT_EQ(FileError::TooLarge("/big.txt").Text(), "文件 /big.txt 太大，无法打开。");
    const FileStatus failed = FileError::Failed("x", "y", "z");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().file, "y");
    EXPECT_TRUE(FileStatus().ok());
}

TEST(AtomicFile, AWriteCutAtAnyByteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string old = "the old file\r\n";
    const std::vector<std::string> pieces = {"first piece\r\n", "", "second, longer piece\r\n",
                                             std::string(300, 'x')};
    std::string whole;
    for (const std::string& piece : pieces)
        whole += piece;
    const std::string path = dir.Write("book.txt", old);
    NoProgress progress;
    auto write = [&] {
        return WriteFileAtomically(
            path, static_cast<int>(pieces.size()),
            [&](int i) { return std::string_view(pieces[i - 1]); }, progress, "保存文件");
    };
    for (rlim_t cut = 0; cut < whole.size(); ++cut) {
        bool written;
        {
            FileSizeLimit limit(cut);
            written = write();
        }
        ASSERT_FALSE(written) << "cut at " << cut;
        ASSERT_EQ(ReadFileBytes(path), old) << "cut at " << cut;
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
            << "a partial file stayed behind at " << cut;
    }
    EXPECT_TRUE(write());
    EXPECT_EQ(ReadFileBytes(path), whole);
}

} // namespace
} // namespace pageloom
