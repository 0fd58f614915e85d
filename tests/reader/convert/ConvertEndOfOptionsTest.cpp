#include "reader/convert/ConvertCommand.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

// The conversion run in a folder of its own, where inputs are named by relative paths.
class ConvertEndOfOptions : public testing::Test {
protected:
    ConvertEndOfOptions() : before_(fs::current_path()) { fs::current_path(dir.path()); }
    ~ConvertEndOfOptions() override { fs::current_path(before_); }

    int Run(const std::vector<std::string>& args) { return RunCommandLine(args, out, err); }

    TempDir dir;
    std::ostringstream out, err;

private:
    fs::path before_;
};

// After "--" a word is the input, even one that looks like an option.
TEST_F(ConvertEndOfOptions, AWordAfterTwoDashesIsTheInput) {
    for (const std::string name : {"--help", "-h", "--save", "--big5", "--"}) {
        dir.Write(name, "第一章\r\n");
        const std::string output = (dir.path() / "out.txt").string();
        err.str("");
        EXPECT_EQ(Run({"--save", output, "--", name}), ExitOk) << name << ": " << err.str();
        EXPECT_EQ(ReadFileBytes(output), "第一章\r\n") << name;
        fs::remove(output);
    }
}

TEST_F(ConvertEndOfOptions, OneInputOnlyAfterTwoDashes) {
    dir.Write("a.txt", "x");
    dir.Write("b.txt", "y");
    EXPECT_EQ(Run({"--save", "out.txt", "--", "a.txt", "b.txt"}), ExitUsage);
    EXPECT_NE(err.str().find("unexpected argument \"b.txt\""), std::string::npos) << err.str();
    EXPECT_EQ(Run({"--save", "out.txt", "a.txt", "--", "b.txt"}), ExitUsage);
    EXPECT_EQ(Run({"--save", "out.txt", "--"}), ExitUsage);
    EXPECT_FALSE(fs::exists(dir.path() / "out.txt"));
}

} // namespace
} // namespace pageloom
