/*
 * Tests UpdateFiles, which keeps an updater flag file and an address file in an update folder
 * under a given root. ShouldStartUpdater reads the flag and says yes only for the exact bytes "1".
 * If the folder is missing, it creates the folder with a "1" flag and says yes. A folder without a
 * flag is an error that names the flag path. WriteFlag and WriteAddress store their bytes
 * unchanged, and they fail once the folder is gone.
 */
#include "reader/engine/update/UpdateFiles.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pageloom {
namespace {

TEST(UpdateFilesTest, OnlyAFlagOfExactlyOneStartsTheUpdater) {
    const struct {
        const char* flag;
        bool start;
    } cases[] = {{"1", true}, {"2", false}, {"1\r\n", false}, {"", false}, {" 1", false}};
    for (const auto& c : cases) {
        TempDir dir;
        const UpdateFiles files(dir.path().string());
        // Making the folder first puts each case past the first-start branch, so only the flag's
        // bytes decide the answer.
        std::filesystem::create_directory(files.Folder());
        // The bytes go in as given, so "1\r\n" and " 1" show that no trimming happens before the
        // comparison with "1".
        dir.Write("update/updata.ini", c.flag);
        const FileResult<bool> start = files.ShouldStartUpdater();
        ASSERT_TRUE(start.ok()) << c.flag;
        EXPECT_EQ(start.value(), c.start) << c.flag;
    }
}

TEST(UpdateFilesTest, AFirstStartMakesTheFolderWithARemindingFlag) {
    TempDir dir;
    const UpdateFiles files(dir.path().string());
    const FileResult<bool> start = files.ShouldStartUpdater();
    ASSERT_TRUE(start.ok());
    EXPECT_TRUE(start.value());
    EXPECT_EQ(ReadFileBytes(files.FlagPath()), "1");
}

TEST(UpdateFilesTest, AFlagMissingFromItsFolderIsAnError) {
    TempDir dir;
    const UpdateFiles files(dir.path().string());
    // The folder exists but holds no flag, so the error is reported and no flag is written.
    std::filesystem::create_directory(files.Folder());
    const FileResult<bool> start = files.ShouldStartUpdater();
    ASSERT_FALSE(start.ok());
    EXPECT_EQ(start.error().file, files.FlagPath());
    EXPECT_FALSE(std::filesystem::exists(files.FlagPath()));
}

TEST(UpdateFilesTest, FlagAndAddressAreWrittenAsTheyAre) {
    TempDir dir;
    const UpdateFiles files(dir.path().string());
    std::filesystem::create_directory(files.Folder());
    ASSERT_TRUE(files.WriteFlag(NeverRemindFlag).ok());
    // The never-remind flag is stored as "2", which the first test shows does not start the
    // updater.
    EXPECT_EQ(ReadFileBytes(files.FlagPath()), "2");
    ASSERT_TRUE(files.WriteAddress("http://x/a b.zip\r\n<b>").ok());
    EXPECT_EQ(ReadFileBytes(files.AddressPath()), "http://x/a b.zip\r\n<b>");
    std::filesystem::remove_all(files.Folder());
    // After the folder is removed, writing the flag fails rather than making the folder again.
    EXPECT_FALSE(files.WriteFlag(RemindFlag).ok());
}

} // namespace
} // namespace pageloom
