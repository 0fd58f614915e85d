#include "platform/ProgramData.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

// An install tree in a temporary folder: the programs in lib/pageloom, the data in
// share/pageloom, as the package lays them out; a build tree keeps the data beside the programs.
struct ProgramDataCase {
    const char* what;
    bool beside;
    bool installed;
    bool expectBeside;
};

class ProgramDataTest : public ::testing::TestWithParam<ProgramDataCase> {};

TEST_P(ProgramDataTest, FindsTheFileBesideTheProgramFirstThenInTheInstalledDataFolder) {
    const ProgramDataCase& c = GetParam();
    TempDir root;
    const fs::path programs = root.path() / "lib" / "pageloom";
    const fs::path data = root.path() / "share" / "pageloom";
    const std::string name = "theme/主题三：绿意盎然.jpg";
    fs::create_directories(programs / "theme");
    fs::create_directories(data / "theme");
    if (c.beside)
        root.Write("lib/pageloom/" + name, "beside");
    if (c.installed)
        root.Write("share/pageloom/" + name, "installed");

    const fs::path expected = c.expectBeside ? programs / name : data / name;
    EXPECT_EQ(ProgramDataFile(programs.string(), name), expected.string()) << c.what;
}

// Only a program without data beside it, over an installed data folder, runs installed: a
// reader run from its build folder registers its own file types, an installed one leaves that
// to its package.
TEST(RunsInstalled, OnlyWithTheDataInTheInstalledFolder) {
    TempDir root;
    const fs::path programs = root.path() / "lib" / "pageloom";
    fs::create_directories(programs);
    EXPECT_FALSE(RunsInstalled(programs.string())) << "no data anywhere";
    fs::create_directories(root.path() / "share" / "pageloom" / "theme");
    EXPECT_TRUE(RunsInstalled(programs.string())) << "install tree";
    fs::create_directories(programs / "theme");
    EXPECT_FALSE(RunsInstalled(programs.string())) << "data beside the program";
}

INSTANTIATE_TEST_SUITE_P(Places, ProgramDataTest,
                         ::testing::Values(ProgramDataCase{"build tree", true, false, true},
                                           ProgramDataCase{"both: the program's own copy wins",
                                                           true, true, true},
                                           ProgramDataCase{"install tree", false, true, false},
                                           ProgramDataCase{"nowhere: the installed file is named",
                                                           false, false, false}));

} // namespace
} // namespace pageloom
