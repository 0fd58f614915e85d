/*
 * Tests `book --save-to` end to end through RunCommandLine: a library folder is converted into a
 * mirrored tree, and each output is compared byte for byte with what `book --save` gives for that
 * file alone. The fixture keeps two temporary folders, `dir` for the library and its output and
 * `reference` for single-file saves, and captures both output streams. The cases cover several
 * threads and switch sets, skipping existing outputs unless --force is given, failure reasons and
 * exit status, inputs given twice, bad arguments, the "--" separator and the help text.
 */
#include "reader/convert/ConvertCommand.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

const std::string Guo = "\xB9\xFA"; // 国 in GB
const std::string Yi = "\xD2\xBB";  // 一 in GB

// `book --save-to` over a library below "in", written to "out", beside `book --save` of the
// same files.
class SaveTo : public testing::Test {
protected:
    SaveTo() { fs::create_directory(Out()); }

    fs::path Out() const { return dir.path() / "out"; }
    fs::path In(const std::string& relative = "") const { return dir.path() / "in" / relative; }

    // Returns the absolute path, for the tests that name the file in expected messages.
    std::string File(const std::string& relative, const std::string& bytes) {
        fs::create_directories(In(relative).parent_path());
        std::ofstream(In(relative), std::ios::binary) << bytes;
        return In(relative).string();
    }

    int Run(std::vector<std::string> args) {
        // Only the error stream is cleared, so Lines sees this run alone; `out` keeps growing.
        err.str("");
        return RunCommandLine(args, out, err);
    }

    // The lines written to standard error, in order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream text(err.str());
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // What `book --save` writes for `input` with `switches`.
    std::string SavedAlone(const std::string& input, const std::vector<std::string>& switches) {
        // Every call overwrites the same "saved" file, so its bytes are read back before the next
        // call.
        const std::string output = (reference.path() / "saved").string();
        std::vector<std::string> args = {"--save", output};
        args.insert(args.end(), switches.begin(), switches.end());
        // "--" keeps an input that begins with a dash from being read as a switch.
        args.insert(args.end(), {"--", input});
        std::ostringstream ignored, problems;
        EXPECT_EQ(RunCommandLine(args, ignored, problems), ExitOk) << problems.str();
        return ReadFileBytes(output);
    }

    TempDir dir, reference;
    std::ostringstream out, err;
};

TEST_F(SaveTo, ConvertsATreeAsSaveConvertsEachFile) {
    const std::string emoji = "\xF0\x9F\x98\x80\xE4\xB9\x89.txt"; // U+1F600 U+4E49: not in GBK
    const std::string gbkName = "\xB9\xFA\xD2\xBB.txt";           // 国一.txt in GBK bytes
    const std::vector<std::string> novels = {
        "a.txt", "sub/deeper/b.htm", "sub/c.txt", emoji, "sub/" + gbkName,
    };
    File("a.txt", Guo + "\n" + Yi);
    File("sub/deeper/b.htm", "<p>" + Guo + "</p>");
    File("sub/c.txt", "\xEF\xBB\xBF国\n");
    File(emoji, Yi + Yi);
    File("sub/" + gbkName, Guo + Guo + "\r\n");
    // A .doc file is not picked from a folder unless --all-files is given.
    File("sub/notes.doc", Guo);

    // One job and three jobs must give the same bytes. With several threads the OK lines can come
    // in any order, hence the sorting below.
    for (const std::string jobs : {"1", "3"}) {
        fs::remove_all(Out());
        fs::create_directory(Out());
        ASSERT_EQ(Run({"--save-to", Out().string(), "--gb", "--jobs", jobs, In().string()}), ExitOk)
            << err.str();
        for (const std::string& novel : novels)
            EXPECT_EQ(ReadFileBytes(Out() / novel), SavedAlone(In(novel), {"--gb"})) << novel;
        // A file outside the novel extensions leaves no output.
        EXPECT_FALSE(fs::exists(Out() / "sub/notes.doc"));

        std::vector<std::string> lines = Lines();
        // One OK line per novel, then the summary.
        ASSERT_EQ(lines.size(), novels.size() + 1) << err.str();
        EXPECT_EQ(lines.back(), "5 converted, 0 skipped, 0 failed");
        lines.pop_back();
        std::ranges::sort(lines);
        std::vector<std::string> expected;
        for (const std::string& novel : novels)
            expected.push_back("OK " + In(novel).string());
        std::ranges::sort(expected);
        EXPECT_EQ(lines, expected);
    }

    fs::remove_all(Out());
    fs::create_directory(Out());
    // With --all-files the .doc file is converted too, making six; its result is the same two
    // bytes it was given.
    ASSERT_EQ(Run({"--save-to", Out().string(), "--all-files", In().string()}), ExitOk);
    EXPECT_EQ(ReadFileBytes(Out() / "sub/notes.doc"), Guo);
    EXPECT_EQ(Lines().back(), "6 converted, 0 skipped, 0 failed");
}

// Many files of random text in GB and BIG5, converted on four threads with each set of
// switches, give what `book --save` gives for each file alone.
TEST_F(SaveTo, RandomFilesOnSeveralThreadsMatchSaveAlone) {
    std::mt19937 random(1214);
    // Two-byte character pieces, three kinds of line end, HTML tags and entities, and runs of
    // spaces, so each switch set has something to act on.
    const std::vector<std::string> pieces = {Guo,    Yi,       "\xA1\xA3", "\r\n",
                                             "\n",   "ab ",    "\r",       "\xB0\xEA",
                                             "<br>", "&nbsp;", "  ",       "\xA4\x40"};
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        std::string text;
        for (int n = std::uniform_int_distribution(0, 400)(random); n > 0; --n)
            text +=
                pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        // The 40 files are spread over seven folders, from f0 to f6; file 10, for example, lands
        // in f3.
        names.push_back("f" + std::to_string(i % 7) + "/" + std::to_string(i) + ".txt");
        File(names.back(), text);
    }
    // Each set is given to both commands, so the comparison covers the encodings, the HTML and
    // paragraph switches and a UTF-16LE output.
    const std::vector<std::vector<std::string>> switchSets = {{},
                                                              {"--gb"},
                                                              {"--big5"},
                                                              {"--big5", "--gb"},
                                                              {"--html", "--paragraphs"},
                                                              {"--output-encoding", "utf-16le"}};
    for (const std::vector<std::string>& switches : switchSets) {
        fs::remove_all(Out());
        fs::create_directory(Out());
        std::vector<std::string> args = {"--save-to", Out().string(), "--jobs", "4"};
        args.insert(args.end(), switches.begin(), switches.end());
        args.push_back(In().string());
        ASSERT_EQ(Run(args), ExitOk) << err.str();
        EXPECT_EQ(Lines().back(), "40 converted, 0 skipped, 0 failed");
        // ASSERT stops the test at the first file that differs, printing its name and the
        // switches.
        for (const std::string& name : names)
            ASSERT_EQ(ReadFileBytes(Out() / name), SavedAlone(In(name), switches))
                << name << " " << testing::PrintToString(switches);
    }
}

TEST_F(SaveTo, AnExistingOutputIsSkippedUnlessForced) {
    File("a.txt", Guo + "\n");
    File("b.txt", Yi);
    std::ofstream(Out() / "a.txt") << "old";
    // A link to a path that does not exist: the output name is taken even though nothing is behind
    // it.
    fs::create_symlink(dir.path() / "elsewhere", Out() / "b.txt");

    // Without --force both outputs are skipped, the link included, and the run still succeeds.
    EXPECT_EQ(Run({"--save-to", Out().string(), In().string()}), ExitOk);
    EXPECT_EQ(ReadFileBytes(Out() / "a.txt"), "old");
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere")) << "nothing written through a link";
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "skipped " + In("a.txt").string() + ": " + (Out() / "a.txt").string() +
                               " exists already (--force replaces it)",
                           "skipped " + In("b.txt").string() + ": " + (Out() / "b.txt").string() +
                               " exists already (--force replaces it)",
                           "0 converted, 2 skipped, 0 failed"}));

    // --force rewrites a.txt, and its line end comes out as "\r\n".
    EXPECT_EQ(Run({"--save-to", Out().string(), "--force", In().string()}), ExitOk);
    EXPECT_EQ(ReadFileBytes(Out() / "a.txt"), Guo + "\r\n");
    EXPECT_EQ(ReadFileBytes(Out() / "b.txt"), Yi);
    // --force puts a regular file in place of the link instead of writing through it, so
    // "elsewhere" is still never created.
    EXPECT_FALSE(fs::is_symlink(Out() / "b.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere"));
    EXPECT_EQ(Lines().back(), "2 converted, 0 skipped, 0 failed");
}

TEST_F(SaveTo, FailuresAreNamedWithTheirReasonAndMakeTheStatusOne) {
    File("a.txt", Guo);
    File("sub/b.txt", Yi);
    // A file where out/sub should be makes saving sub/b.txt fail, while a.txt still converts.
    std::ofstream(Out() / "sub") << "a file where the folder would go";

    // With one job the order is fixed. The missing input's failure comes first, ahead of any
    // conversion.
    EXPECT_EQ(
        Run({"--save-to", Out().string(), "--jobs", "1", In().string(), In("none.txt").string()}),
        ExitFileError);
    // Each reason is put on one line: the "\r\n" inside it becomes a space.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "failed " + In("none.txt").string() + ": 打开文件 " +
                               In("none.txt").string() + " 失败！ 请检查文件是否存在。",
                           "OK " + In("a.txt").string(),
                           "failed " + In("sub/b.txt").string() + ": 保存文件 " +
                               (Out() / "sub/b.txt").string() + " 失败！ 请检查磁盘是否错误。",
                           "1 converted, 0 skipped, 2 failed"}));
}

TEST_F(SaveTo, AnUnreadableFileFailsAndTheOthersAreConverted) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file without read rights, so it cannot fail to be read";
    const std::string locked = File("locked.txt", Guo);
    File("open.txt", Yi);
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    std::ostringstream ignored, alone;
    // The reason is taken from `--save` on the same file, so the test does not depend on the
    // system's error text.
    ASSERT_EQ(RunCommandLine({"--save", (reference.path() / "x").string(), locked}, ignored, alone),
              ExitFileError);
    std::string reason = alone.str();
    // Drops the final newline and joins the reason's "\r\n" with a space, as --save-to prints it.
    reason.pop_back();
    reason.replace(reason.find("\r\n"), 2, " ");

    EXPECT_EQ(Run({"--save-to", Out().string(), In().string()}), ExitFileError);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"failed " + locked + ": " + reason,
                                                 "OK " + In("open.txt").string(),
                                                 "1 converted, 0 skipped, 1 failed"}));
    EXPECT_FALSE(fs::exists(Out() / "locked.txt"));
    EXPECT_EQ(ReadFileBytes(Out() / "open.txt"), Yi);
}

TEST_F(SaveTo, AFolderGivenTwiceIsConvertedOnce) {
    File("a.txt", Guo);
    // The folder given twice and a file inside it make one conversion and no failure.
    EXPECT_EQ(Run({"--save-to", Out().string(), In().string(), In().string(), In("a.txt")}),
              ExitOk);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"OK " + In("a.txt").string(),
                                                 "1 converted, 0 skipped, 0 failed"}));
}

TEST_F(SaveTo, BadArgumentsAreStatusTwoAndWriteNothing) {
    const std::string input = File("a.txt", Guo);
    const std::string dirPath = Out().string();
    // A missing DIR, a file given as DIR, no input, only "--", a missing value, --jobs outside 1
    // to 1024 or not plain digits, a repeated --save-to, --save-to mixed with --save, and folder
    // switches with --save.
    const std::vector<std::vector<std::string>> bad = {
        {"--save-to", (dir.path() / "missing").string(), input},
        {"--save-to", input, input},
        {"--save-to", dirPath},
        {"--save-to", dirPath, "--"},
        {"--save-to"},
        {input, "--save-to"},
        {"--save-to", dirPath, "--jobs", "0", input},
        {"--save-to", dirPath, "--jobs", "-1", input},
        {"--save-to", dirPath, "--jobs", "+2", input},
        {"--save-to", dirPath, "--jobs", "two", input},
        {"--save-to", dirPath, "--jobs", "", input},
        {"--save-to", dirPath, "--jobs", "1025", input},
        {"--save-to", dirPath, "--jobs", "99999999999", input},
        {"--save-to", dirPath, input, "--jobs"},
        {"--save-to", dirPath, "--save-to", dirPath, input},
        {"--save-to", dirPath, "--save", (dir.path() / "o.txt").string(), input},
        {"--save", (dir.path() / "o.txt").string(), "--force", input},
        {"--save", (dir.path() / "o.txt").string(), "--all-files", input},
        {"--save", (dir.path() / "o.txt").string(), "--jobs", "2", input},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(Run(args), ExitUsage) << testing::PrintToString(args);
        EXPECT_NE(err.str().find("Usage: book --save OUTPUT"), std::string::npos);
    }
    // No bad command wrote an output.
    EXPECT_TRUE(fs::is_empty(Out()));
    EXPECT_FALSE(fs::exists(dir.path() / "o.txt"));

    // Two of the errors are also checked for their first line of text.
    Run({"--save-to", dirPath, "--jobs", "0", input});
    EXPECT_TRUE(err.str().starts_with("book: --jobs takes a number from 1 to 1024, not \"0\"\n"))
        << err.str();
    Run({"--save-to", (dir.path() / "missing").string(), input});
    EXPECT_TRUE(err.str().starts_with("book: the folder \"" + (dir.path() / "missing").string() +
                                      "\" does not exist\n"))
        << err.str();
}

TEST_F(SaveTo, EveryWordAfterTwoDashesIsAnInput) {
    File("--force", Guo);
    File("-x.txt", Yi);
    const fs::path before = fs::current_path();
    // The command runs inside "in", so the dash-led names are relative inputs. The old working
    // folder is restored before any assertion.
    fs::current_path(In());
    const int status = Run({"--save-to", Out().string(), "--", "--force", "-x.txt"});
    fs::current_path(before);
    EXPECT_EQ(status, ExitOk) << err.str();
    // A file named "--force" after "--" is an input, not the switch.
    EXPECT_EQ(ReadFileBytes(Out() / "--force"), Guo);
    EXPECT_EQ(ReadFileBytes(Out() / "-x.txt"), Yi);
}

TEST_F(SaveTo, HelpDescribesTheFolderOptions) {
    EXPECT_EQ(Run({"--help"}), ExitOk);
    // Each folder option must be named in the help text written to the output stream.
    for (const char* option : {"--save-to DIR", "--force", "--all-files", "--jobs N"})
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
}

} // namespace
} // namespace pageloom
