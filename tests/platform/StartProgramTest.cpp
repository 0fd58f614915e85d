#include "platform/StartProgram.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace pageloom {
namespace {

// The started program blocks on a FIFO until the test opens it for writing, so StartDetached
// returning at all shows it did not wait; the open returning shows the program opened exactly
// the name it was given, blanks, quotes and shell syntax included (split or expanded, the name
// would not be opened and the test would run into its time limit).
TEST(StartProgram, ReturnsWhileTheProgramRunsAndPassesArgumentsAsTheyAre) {
    TempDir dir;
    const std::string fifo = (dir.path() / "a b;$(touch x) `y` 'z' \"w\" *").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    ASSERT_TRUE(StartDetached("cat", {fifo}));

    const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "done\n", 5), 5);
    close(fd);
}

TEST(StartProgram, AMissingProgramIsNotStarted) {
    TempDir dir;
    EXPECT_FALSE(StartDetached("pageloom-no-such-tool", {}));
    EXPECT_FALSE(StartDetached((dir.path() / "nothing").string(), {"x"}));
    // Not executable.
    EXPECT_FALSE(StartDetached(dir.Write("plain", "#!/bin/sh\n"), {}));
}

} // namespace
} // namespace pageloom
