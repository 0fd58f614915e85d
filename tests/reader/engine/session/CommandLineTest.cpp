/*
 * Checks how the words of the command line become options and paths. ReadCommandLine splits off
 * the options found before the first "--" and keeps every other word, in order, as a path word.
 * RebuildPaths joins words that a space split apart back into paths, working from the last word
 * and returning the last path first. AbsolutePathsInOrder gives the same paths in the order they
 * were named, each relative one made absolute against the given folder. TempDir supplies real
 * files, so relative words can be checked against an existing folder.
 */
#include "reader/engine/session/CommandLine.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace pageloom {
namespace {

using Paths = std::vector<std::string>;

// The expected paths come last path first: {"/a.txt", "/b c.txt"} yields "/b c.txt", then
// "/a.txt". Words that never form an absolute path or an existing file, such as "never complete",
// come back joined by single spaces with no folder added. The existing "a.txt" and "./a.txt" both
// become cwd + "/a.txt".
TEST(CommandLine, RebuildsPathsFromTheLastWordBackwards) {
    // The folder holds "a.txt" and "my novel.txt", so the relative cases resolve to files that
    // exist.
    TempDir dir;
    dir.Write("a.txt", "");
    dir.Write("my novel.txt", "");
    const std::string cwd = dir.path().string();
    struct {
        Paths args, paths;
    } cases[] = {
        {{}, {}},
        {{"/books/one.txt"}, {"/books/one.txt"}},
        {{"/books/my", "long", "novel.txt"}, {"/books/my long novel.txt"}},
        {{"/a.txt", "/b c.txt"}, {"/b c.txt", "/a.txt"}},
        {{"C:\\books\\a", "b.txt", "\\\\server\\x.txt"},
         {"\\\\server\\x.txt", "C:\\books\\a b.txt"}},
        {{"never", "complete"}, {"never complete"}},
        {{"a.txt"}, {cwd + "/a.txt"}},
        {{"my", "novel.txt", "a.txt"}, {cwd + "/a.txt", cwd + "/my novel.txt"}},
        {{"./a.txt"}, {cwd + "/a.txt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RebuildPaths(c.args, cwd), c.paths) << testing::PrintToString(c.args);
}

// The first "--" ends the options: what follows is a path, however it begins.
TEST(CommandLine, WordsAfterTwoDashesAreAlwaysPathWords) {
    // conversion is set by an option word that comes before the first "--" ("--help", "-h",
    // "--save", "--save-to"), yet those words stay in pathWords. Only the first "--" is dropped,
    // so a later "--", as in the "/books/a" case, is kept as a word.
    struct {
        Paths args;
        bool conversion;
        Paths pathWords;
    } cases[] = {
        {{}, false, {}},
        {{"--"}, false, {}},
        {{"--help"}, true, {"--help"}},
        {{"-h"}, true, {"-h"}},
        {{"--save", "out.txt", "in.txt"}, true, {"--save", "out.txt", "in.txt"}},
        {{"--save", "out.txt", "--", "--help"}, true, {"--save", "out.txt", "--help"}},
        {{"--save-to", "out", "in"}, true, {"--save-to", "out", "in"}},
        {{"--", "--save-to", "out"}, false, {"--save-to", "out"}},
        {{"--", "--help"}, false, {"--help"}},
        {{"--", "-h"}, false, {"-h"}},
        {{"--", "--save", "x"}, false, {"--save", "x"}},
        {{"--", "/books/a", "--", "b.txt"}, false, {"/books/a", "--", "b.txt"}},
        {{"/books/a.txt", "--", "--help"}, false, {"/books/a.txt", "--help"}},
    };
    for (const auto& c : cases) {
        const ReaderCommandLine line = ReadCommandLine(c.args);
        EXPECT_EQ(line.conversion, c.conversion) << testing::PrintToString(c.args);
        EXPECT_EQ(line.pathWords, c.pathWords) << testing::PrintToString(c.args);
    }
}

// What the shelf starts for a book named "--help" beside the reader: that file, opened.
TEST(CommandLine, ABookNamedLikeAnOptionIsAFileToOpen) {
    TempDir dir;
    dir.Write("--help", "");
    // ReadCommandLine sees only words. The file "--help" is found when RebuildPaths resolves the
    // word against the temp folder.
    const ReaderCommandLine line = ReadCommandLine({"--", "--help"});
    ASSERT_FALSE(line.conversion);
    EXPECT_EQ(RebuildPaths(line.pathWords, dir.path().string()),
              Paths{(dir.path() / "--help").string()});
}

// "--new-window" is an option like the others: before "--" it is taken, after it a path word.
TEST(CommandLine, NewWindowIsAnOptionBeforeTwoDashes) {
    // "--new-window" is taken anywhere before "--" and removed from pathWords, and it can be set
    // together with conversion. "--new-windows" is not the option and stays a path word, so the
    // match is exact.
    struct {
        Paths args;
        bool newWindow, conversion;
        Paths pathWords;
    } cases[] = {
        {{"--new-window"}, true, false, {}},
        {{"--new-window", "a.txt", "b.txt"}, true, false, {"a.txt", "b.txt"}},
        {{"a.txt", "--new-window"}, true, false, {"a.txt"}},
        {{"--new-window", "--", "--new-window"}, true, false, {"--new-window"}},
        {{"--", "--new-window"}, false, false, {"--new-window"}},
        {{"--new-window", "--help"}, true, true, {"--help"}},
        {{"--new-windows"}, false, false, {"--new-windows"}},
    };
    for (const auto& c : cases) {
        const ReaderCommandLine line = ReadCommandLine(c.args);
        EXPECT_EQ(line.newWindow, c.newWindow) << testing::PrintToString(c.args);
        EXPECT_EQ(line.conversion, c.conversion) << testing::PrintToString(c.args);
        EXPECT_EQ(line.pathWords, c.pathWords) << testing::PrintToString(c.args);
    }
}

// What a start hands to the running reader: the paths as the window would rebuild them, in the
// order they were named, none relative to the start's own folder.
TEST(CommandLine, AbsolutePathsFollowTheCommandLine) {
    TempDir dir;
    dir.Write("a.txt", "");
    dir.Write("my novel.txt", "");
    const std::string cwd = dir.path().string();
    // Unlike RebuildPaths, the order of the words is kept, and a relative name gets the folder
    // prefix whether or not it exists ("missing.txt", "sub/y.txt"). An archive reference that
    // starts with "/" is left as it is.
    struct {
        Paths words, paths;
    } cases[] = {
        {{}, {}},
        {{"a.txt"}, {cwd + "/a.txt"}},
        {{"my", "novel.txt", "a.txt", "/b.txt"}, {cwd + "/my novel.txt", cwd + "/a.txt", "/b.txt"}},
        {{"missing.txt"}, {cwd + "/missing.txt"}},
        {{"sub/y.txt", "/x.zip|entry.txt"}, {cwd + "/sub/y.txt", "/x.zip|entry.txt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsolutePathsInOrder(c.words, cwd), c.paths) << testing::PrintToString(c.words);
    // With an empty folder, a relative word is returned unchanged.
    EXPECT_EQ(AbsolutePathsInOrder({"a.txt"}, ""), Paths{"a.txt"});
}

// The last path is "/start" (6 characters) plus 200,000 times " w"; the other is "x" plus 100,000
// times " y". A cost that grew with the square of the word count would show here as going past the
// 5-second bound.
TEST(CommandLine, TimeIsLinearInTheNumberOfWords) {
    // 100,000 words that never complete a path, then a path of 200,000 words.
    Paths args{"x"};
    for (int i = 0; i < 100'000; ++i)
        args.push_back("y");
    args.push_back("/start");
    for (int i = 0; i < 200'000; ++i)
        args.push_back("w");
    const auto begin = std::chrono::steady_clock::now();
    const Paths paths = RebuildPaths(args, "/nonexistent");
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    // Two paths, the later one first.
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].size(), 6 + 2 * 200'000u);
    EXPECT_EQ(paths[1].size(), 1 + 2 * 100'000u);
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

} // namespace
} // namespace pageloom
