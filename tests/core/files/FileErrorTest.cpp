/*
 * Checks the texts FileError builds: Failed joins the action, the file and a hint across a CRLF,
 * TooLarge names the file, and a FileStatus is ok only when it holds no error.
 */
#include "core/files/FileError.h"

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

} // namespace
} // namespace pageloom
