/*
 * Tests PlanLibrary, which turns input paths (folders and files) into a list of input-to-output
 * moves below an output folder, plus a list of inputs that failed. The LibraryTree fixture builds
 * a tree under a temporary "in" folder and passes absolute paths to PlanLibrary. It then reduces
 * the plan to pairs of relative paths, so each expectation reads as short strings. The cases cover
 * which files a folder walk picks and in what order, inputs reached twice or through links,
 * outputs claimed twice, the output folder inside the tree, missing and unreadable inputs, and
 * names that are raw bytes. A randomized test compares each plan with a model worked out from the
 * list of files alone.
 */
#include "reader/convert/LibraryPlan.h"

#include "reader/engine/document/NovelFiles.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

// Where each planned file comes from and goes, as paths below the tree and below DIR.
using Moves = std::vector<std::pair<std::string, std::string>>;

// A tree of folders and files below a temporary folder, with the output folder "out" beside it.
class LibraryTree : public testing::Test {
protected:
    // The fixture's output folder sits beside "in", so walking "in" never meets it; the test that
    // puts an output folder inside the walked tree makes its own.
    LibraryTree() { fs::create_directory(Out()); }

    fs::path Out() const { return dir.path() / "out"; }
    // In("") yields the "in" folder with a trailing separator, and the tests use it as the whole
    // library.
    fs::path In(const std::string& relative) const { return dir.path() / "in" / relative; }

    // Parent folders are made first so deep paths can be written in one call. The default single
    // byte gives every file a size of one, so the size check in the first test can tell apart the
    // file written with other bytes.
    void File(const std::string& relative, const std::string& bytes = "x") {
        fs::create_directories(In(relative).parent_path());
        std::ofstream(In(relative), std::ios::binary) << bytes;
    }

    // Each input becomes an absolute path below "in"; allFiles stands for --all-files and lifts
    // the extension filter on folder walks.
    LibraryPlan Plan(const std::vector<std::string>& inputs, bool allFiles = false) {
        std::vector<std::string> paths;
        for (const std::string& input : inputs)
            paths.push_back(In(input).string());
        return PlanLibrary(paths, Out(), allFiles);
    }

    // lexically_relative works on the path text alone, so an input reached through a link such as
    // "shelf" keeps the link's name rather than its target's.
    Moves MovesOf(const LibraryPlan& plan) const {
        Moves moves;
        for (const LibraryFile& file : plan.files)
            moves.emplace_back(file.input.lexically_relative(dir.path() / "in").string(),
                               file.output.lexically_relative(Out()).string());
        return moves;
    }

    TempDir dir;
};

TEST_F(LibraryTree, AFolderGivesItsNovelsBelowItInNameOrder) {
    File("b.txt", "12345");
    File("a/z.TXT");
    File("a/deep/er/c.htm");
    File("a/page.rtf");
    File("notes.doc");
    File("cover.jpg");
    File("box.zip");
    File("shelf.blf");
    File("a/.hidden.txt");

    // Only .txt, .TXT, .htm and .rtf are picked, so the extension test ignores case, and a
    // dot-file is not hidden from the walk. The order is by full relative path: everything below
    // "a" comes before "b.txt", and ".hidden.txt" sorts before "deep".
    const LibraryPlan plan = Plan({""});
    EXPECT_EQ(MovesOf(plan), (Moves{{"a/.hidden.txt", "a/.hidden.txt"},
                                    {"a/deep/er/c.htm", "a/deep/er/c.htm"},
                                    {"a/page.rtf", "a/page.rtf"},
                                    {"a/z.TXT", "a/z.TXT"},
                                    {"b.txt", "b.txt"}}));
    EXPECT_TRUE(plan.failures.empty());
    // The last move is "b.txt", the one file written with five bytes, so the plan carries each
    // input's size.
    EXPECT_EQ(plan.files.back().size, 5u);

    // Nine files: the five novels plus the .doc, .jpg, .zip and .blf files that the filter dropped
    // above.
    EXPECT_EQ(Plan({""}, true).files.size(), 9u) << "every file with --all-files";
}

TEST_F(LibraryTree, AFileInputGoesToItsNameWhateverItsExtension) {
    File("a/b/notes.doc");
    // A file named directly goes straight into DIR under its own file name: its folders "a/b" are
    // dropped, and the extension filter is not applied.
    EXPECT_EQ(MovesOf(Plan({"a/b/notes.doc"})), (Moves{{"a/b/notes.doc", "notes.doc"}}));
}

TEST_F(LibraryTree, AFolderGoesBelowDirWithoutItsOwnName) {
    File("books/x/a.txt");
    EXPECT_EQ(MovesOf(Plan({"books"})), (Moves{{"books/x/a.txt", "x/a.txt"}}));
    // A trailing separator on the folder changes nothing.
    EXPECT_EQ(MovesOf(Plan({"books/"})), (Moves{{"books/x/a.txt", "x/a.txt"}}));
}

TEST_F(LibraryTree, AFileReachedTwiceIsTakenOnce) {
    File("books/a.txt");
    File("books/sub/b.txt");
    fs::create_symlink(In("books/a.txt"), In("link.txt"));
    // Every input after "books" reaches only files that are taken already: "books/" again, then
    // b.txt by itself and through its folder, then a.txt through a link. Each file keeps the
    // output of the first input that reached it.
    EXPECT_EQ(MovesOf(Plan({"books", "books/", "books/sub/b.txt", "books/sub", "link.txt"})),
              (Moves{{"books/a.txt", "a.txt"}, {"books/sub/b.txt", "sub/b.txt"}}));
    // Reaching a file again is dropped quietly and is not a failure.
    EXPECT_TRUE(Plan({"books", "books"}).failures.empty());
}

TEST_F(LibraryTree, AnOutputTakenAlreadyFailsTheLaterFileAndNamesTheFirst) {
    File("one/a.txt");
    File("two/a.txt");
    File("two/b.txt");
    // one/a.txt claims out/a.txt first. two/a.txt would land on the same output, so it fails,
    // while two/b.txt is still planned.
    const LibraryPlan plan = Plan({"one", "two"});
    EXPECT_EQ(MovesOf(plan), (Moves{{"one/a.txt", "a.txt"}, {"two/b.txt", "b.txt"}}));
    ASSERT_EQ(plan.failures.size(), 1u);
    EXPECT_EQ(plan.failures[0].input, In("two/a.txt"));
    EXPECT_EQ(plan.failures[0].reason, "its output " + (Out() / "a.txt").string() +
                                           " is the output of " + In("one/a.txt").string() +
                                           " already");
}

TEST_F(LibraryTree, TheOutputFolderIsNeverWalked) {
    File("a.txt");
    const fs::path out = In("sub/out");
    fs::create_directories(out);
    // A file already sitting in the output folder. Because that folder lies inside the walked
    // tree, the walk could otherwise plan sub/out/a.txt as an input.
    std::ofstream(out / "a.txt") << "converted before";
    // Walking the whole tree skips sub/out entirely and plans only the outer a.txt.
    const LibraryPlan inside = PlanLibrary({In("").string()}, out, false);
    ASSERT_EQ(inside.files.size(), 1u);
    EXPECT_EQ(inside.files[0].input, In("a.txt"));

    // Giving the output folder itself as the input fails as a whole, instead of planning nothing
    // quietly.
    const LibraryPlan itself = PlanLibrary({out.string()}, out, false);
    EXPECT_TRUE(itself.files.empty());
    ASSERT_EQ(itself.failures.size(), 1u);
    EXPECT_EQ(itself.failures[0].reason, "this folder is the output folder");

    // A file inside the output folder named directly would be written onto itself: its output
    // out/a.txt is its own path.
    const LibraryPlan ownOutput = PlanLibrary({(out / "a.txt").string()}, out, false);
    EXPECT_TRUE(ownOutput.files.empty());
    ASSERT_EQ(ownOutput.failures.size(), 1u);
    EXPECT_EQ(ownOutput.failures[0].reason,
              "its output " + (out / "a.txt").string() + " is the file itself");
}

// A link to a folder is not followed, so a link to a folder above ends no walk in a circle; a
// folder given as a link is walked.
TEST_F(LibraryTree, LinksToFoldersAreNotWalked) {
    File("books/a.txt");
    // "loop" inside "books" points back at the root, and "shelf" points at "books".
    fs::create_directory_symlink(In(""), In("books/loop"));
    fs::create_directory_symlink(In("books"), In("shelf"));
    // The walk of the root skips both links, so a.txt appears once, under its real path.
    EXPECT_EQ(MovesOf(Plan({""})), (Moves{{"books/a.txt", "books/a.txt"}}));
    // Named directly, the link is walked like a folder, and DIR gets the folder's contents.
    EXPECT_EQ(MovesOf(Plan({"shelf"})), (Moves{{"shelf/a.txt", "a.txt"}}));
}

TEST_F(LibraryTree, MissingInputsAndUnreadableFoldersFail) {
    File("ok.txt");
    File("locked/secret.txt");
    // The missing input fails with its own reason, and the input after it is still planned.
    const LibraryPlan missing = Plan({"none.txt", "ok.txt"});
    EXPECT_EQ(MovesOf(missing), (Moves{{"ok.txt", "ok.txt"}}));
    ASSERT_EQ(missing.failures.size(), 1u);
    EXPECT_EQ(missing.failures[0].reason,
              "打开文件 " + In("none.txt").string() + " 失败！\r\n请检查文件是否存在。");

    if (::geteuid() == 0)
        GTEST_SKIP() << "root lists every folder, so a folder without rights cannot be tried";
    // Mode 0 removes every right, so listing the folder fails while the rest of the tree is
    // walked.
    ASSERT_EQ(::chmod(In("locked").c_str(), 0), 0);
    const LibraryPlan locked = Plan({""});
    ::chmod(In("locked").c_str(), 0700);
    EXPECT_EQ(MovesOf(locked), (Moves{{"ok.txt", "ok.txt"}}));
    ASSERT_EQ(locked.failures.size(), 1u);
    EXPECT_EQ(locked.failures[0].input, In("locked"));
    EXPECT_EQ(locked.failures[0].reason,
              "打开文件夹 " + In("locked").string() + " 失败！\r\nPermission denied");
}

// Names are bytes: a name GBK cannot hold and a name in GBK bytes (not UTF-8) are walked and
// kept as they are.
TEST_F(LibraryTree, NamesAreKeptAsTheirBytes) {
    const std::string emoji = "\xF0\x9F\x98\x80 \xE4\xB9\x89.txt"; // U+1F600, U+4E49
    const std::string gbk = "\xB9\xFA\xD2\xBB/\xCA\xE9.txt";       // 国一/书 in GBK
    File(emoji);
    File(gbk);
    // The GBK name's first byte, 0xB9, is below the emoji's first byte, 0xF0, so byte order puts
    // it first.
    EXPECT_EQ(MovesOf(Plan({""})), (Moves{{gbk, gbk}, {emoji, emoji}}));
}

// A random library: folders nested up to three deep, files of novel and other extensions,
// and inputs naming folders and files, some twice. The plan is compared with what the rules
// give when worked out from the list of files alone.
TEST_F(LibraryTree, RandomLibrariesFollowTheRules) {
    // A fixed seed makes every round the same on each run, so a failing round can be found again
    // by its number.
    std::mt19937 random(20261214);
    // "a", "b" and "c" can turn up both as folder names and as file names, so a drawn path can
    // clash with the tree built so far.
    const std::vector<std::string> names = {"a",     "b",    "c",     "a.txt", "b.txt", "c.htm",
                                            "d.doc", "e.gb", "f.zip", "g.TXT", "h.ini"};
    auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int round = 0; round < 150; ++round) {
        // Each round starts from an empty "in".
        fs::remove_all(dir.path() / "in");
        std::set<fs::path> files; // below "in"
        // The empty path stands for the root, so the whole library can be drawn as an input.
        std::set<fs::path> folders = {""};
        for (int i = 0, n = std::uniform_int_distribution(1, 25)(random); i < n; ++i) {
            fs::path path;
            for (int depth = std::uniform_int_distribution(0, 3)(random); depth > 0; --depth)
                path /= pick({"a", "b", "c"});
            path /= pick(names);
            // A path is dropped if it is already a folder or if any folder above it is already a
            // file, since one name cannot be both. Drawing an existing file again only rewrites
            // it.
            bool clash = folders.contains(path);
            for (fs::path up = path.parent_path(); !up.empty(); up = up.parent_path())
                clash = clash || files.contains(up);
            if (clash)
                continue;
            File(path.string());
            files.insert(path);
            for (fs::path up = path.parent_path(); !up.empty(); up = up.parent_path())
                folders.insert(up);
        }
        // Folders come before files, and the set puts "" first. An input can therefore be the
        // root, any folder or any file.
        const std::vector<fs::path> everything = [&] {
            std::vector<fs::path> all(folders.begin(), folders.end());
            all.insert(all.end(), files.begin(), files.end());
            return all;
        }();
        std::vector<std::string> inputs;
        // From one to four inputs per round; the same input can be drawn more than once.
        for (int i = 0, n = std::uniform_int_distribution(1, 4)(random); i < n; ++i)
            inputs.push_back(everything[std::uniform_int_distribution<std::size_t>(
                                            0, everything.size() - 1)(random)]
                                 .string());
        // Rounds 0, 3, 6 and so on plan every file.
        const bool allFiles = round % 3 == 0;

        Moves expected;
        std::set<fs::path> taken;
        std::map<fs::path, fs::path> owners;
        std::size_t clashes = 0;
        // A file is marked taken before its output is checked, so a clashing file fails once and
        // is not counted again when a later input reaches it. The first file to claim an output
        // keeps it.
        auto take = [&](const fs::path& file, const fs::path& output) {
            if (!taken.insert(file).second)
                return;
            if (!owners.emplace(output, file).second)
                ++clashes;
            else
                expected.emplace_back(file.string(), output.string());
        };
        // The model of the rules: a file input goes to its file name whatever its extension. A
        // folder input gives each file below it that passes the filter, placed relative to that
        // folder.
        for (const fs::path input : inputs) {
            if (files.contains(input)) {
                take(input, input.filename());
                continue;
            }
            for (const fs::path& file : files) // in path order: a folder's entries by name
                if (input.empty() || file.string().starts_with(input.string() + "/"))
                    if (allFiles || IsNovelText(file.filename().string()))
                        take(file, file.lexically_relative(input.empty() ? "." : input));
        }

        const LibraryPlan plan = Plan(inputs, allFiles);
        // The round number and the inputs are printed so a failure can be traced.
        ASSERT_EQ(MovesOf(plan), expected) << round << " " << testing::PrintToString(inputs);
        // Every input exists and every folder is readable, so the only failures are output
        // clashes.
        ASSERT_EQ(plan.failures.size(), clashes) << round;
    }
}

} // namespace
} // namespace pageloom
