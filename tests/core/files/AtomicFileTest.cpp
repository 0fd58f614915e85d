/*
 * Tests WriteFileAtomically and RemoveLeftoverTemporaries through a Write helper that can inspect
 * the temporary file at the moment it appears beside the target. The cases cover writes stopped by
 * a file size limit, a throwing piece, a target that is a folder, an unwritable or missing folder,
 * and a child process that exits halfway. In each of these the old target must stay intact and no
 * stray file may remain. Other cases require each write to use a fresh name of the target plus six
 * letters or digits, to leave planted links alone, and to give the temporary the final permissions
 * before its first byte. The remover deletes only regular files with that name shape, and counts
 * what it deletes.
 */
#include "core/files/AtomicFile.h"

#include "FileSizeLimit.h"
#include "FolderListing.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

// Uses lstat so a link reports its own mode rather than its target's; the 07777 mask keeps the
// permission, setuid, setgid and sticky bits and drops the file type.
mode_t ModeOf(const fs::path& path) {
    struct stat info;
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the umask while it lives.
class Umask {
public:
    // umask returns the previous mask, which the destructor puts back so later cases run under the
    // process's own mask.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

// Writes `pieces`, calling `during` with the folder's new file (the one name that was not
// there before) once it exists, before its first byte.
bool Write(const std::string& path, const std::vector<std::string>& pieces,
           const std::function<void(const fs::path& temporary)>& during = nullptr) {
    const fs::path folder = fs::path(path).parent_path();
    // The listing is taken before the write so the temporary can later be found as the single name
    // that was added.
    const std::set<std::string> before = Listing(folder);
    NoProgress progress;
    return WriteFileAtomically(
        path, static_cast<int>(pieces.size()),
        [&](int i) {
            // Pieces are requested from 1 (the lambda returns pieces[i - 1]), so i == 1 is the
            // first request, when the temporary exists and is still empty.
            if (i == 1 && during) {
                std::vector<std::string> added;
                for (const std::string& name : Listing(folder))
                    if (!before.contains(name))
                        added.push_back(name);
                EXPECT_EQ(added.size(), 1u) << "one new file beside the target";
                if (added.size() == 1)
                    during(folder / added[0]);
            }
            return std::string_view(pieces[i - 1]);
        },
        progress, "保存文件");
}

TEST(AtomicFile, AWriteCutAtAnyByteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string old = "the old file\r\n";
    // The empty second piece means one piece of the write adds no bytes at all.
    const std::vector<std::string> pieces = {"first piece\r\n", "", "second, longer piece\r\n",
                                             std::string(300, 'x')};
    std::string whole;
    for (const std::string& piece : pieces)
        whole += piece;
    const std::string path = dir.Write("book.txt", old);
    // The pieces total 13 + 0 + 22 + 300 = 335 bytes, so cut runs 0..334 and every limit short of
    // the whole file must fail; cut 20, for example, stops inside the second piece.
    for (rlim_t cut = 0; cut < whole.size(); ++cut) {
        bool written;
        {
            // The limit lives only inside this block, so the unlimited write after the loop is not
            // affected.
            FileSizeLimit limit(cut);
            written = Write(path, pieces);
        }
        ASSERT_FALSE(written) << "cut at " << cut;
        ASSERT_EQ(ReadFileBytes(path), old) << "cut at " << cut;
        ASSERT_EQ(Listing(dir.path()), std::set<std::string>{"book.txt"})
            << "a partial file stayed behind at " << cut;
    }
    // Without a limit the same pieces succeed, so the failures above came from the cut.
    EXPECT_TRUE(Write(path, pieces));
    EXPECT_EQ(ReadFileBytes(path), whole);
}

TEST(AtomicFile, TheNewFileHasAFreshNameAndLinksInTheFolderAreLeftAlone) {
    TempDir dir;
    TempDir elsewhere;
    const std::string victim = elsewhere.Write("victim", "not yours\n");
    const std::string path = dir.Write("book.txt", "old\n");
    // Links where a writer with fixed names would put its file.
    for (const char* planted : {"book.txt.part~", "book.txt.tmp", "book.txt~", "book.txt.XXXXXX"})
        fs::create_symlink(victim, dir.path() / planted);

    // The planted book.txt.XXXXXX also matches this pattern, so a name match alone is not enough;
    // the next checks require a regular file.
    const std::regex pattern(R"(book\.txt\.[A-Za-z0-9]{6})");
    std::set<std::string> used;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Write(path, {"text ", std::to_string(i)}, [&](const fs::path& temporary) {
            const std::string name = temporary.filename().string();
            EXPECT_TRUE(std::regex_match(name, pattern)) << name;
            // symlink_status looks at the entry itself, so a temporary that reused one of the
            // planted links would fail here.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temporary))) << name;
            used.insert(name);
        }));
        EXPECT_EQ(ReadFileBytes(path), "text " + std::to_string(i));
    }
    // Three writes must produce three distinct names.
    EXPECT_EQ(used.size(), 3u) << "every write picks a new name";
    // The file outside the folder keeps its text, so no write went through a link.
    EXPECT_EQ(ReadFileBytes(victim), "not yours\n");
    for (const char* planted : {"book.txt.part~", "book.txt.tmp", "book.txt~", "book.txt.XXXXXX"})
        EXPECT_TRUE(fs::is_symlink(dir.path() / planted)) << planted;
    // Five names remain, the target and the four links: no temporary outlives a successful write.
    EXPECT_EQ(Listing(dir.path()).size(), 5u) << "the target and the four links";
}

TEST(AtomicFile, TheNewFileHasTheTargetsPermissionsBeforeItsFirstByte) {
    struct Case {
        const char* what;
        bool existing;
        mode_t oldMode;
        mode_t umask;
        mode_t expected;
    } cases[] = {
        {"new file, umask 022", false, 0, 022, 0644},
        {"new file, umask 077", false, 0, 077, 0600},
        {"new file, umask 002", false, 0, 002, 0664},
        {"private file", true, 0600, 022, 0600},
        {"file wider than the umask", true, 0666, 077, 0666},
        {"read-only group file", true, 0640, 022, 0640},
    };
    // A new file gets 0666 minus the umask (022 gives 0644, 077 gives 0600); an existing target
    // keeps its own mode whatever the umask, as the 0666 under 077 case shows.
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path path = dir.path() / "registry.reg";
        if (c.existing) {
            dir.Write("registry.reg", "old");
            ASSERT_EQ(::chmod(path.c_str(), c.oldMode), 0);
        }
        // The umask is set after the old file is made, holds through the write and is restored at
        // the end of each iteration.
        Umask mask(c.umask);
        mode_t early = 0;
        ASSERT_TRUE(Write(path, {"new"}, [&](const fs::path& temporary) {
            // The mode is read while the temporary has no bytes, so setting permissions only after
            // writing would fail this check.
            early = ModeOf(temporary);
            EXPECT_EQ(fs::file_size(temporary), 0u) << c.what;
        })) << c.what;
        EXPECT_EQ(early, c.expected) << c.what << ": before the first byte";
        EXPECT_EQ(ModeOf(path), c.expected) << c.what;
        EXPECT_EQ(ReadFileBytes(path), "new") << c.what;
    }
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNothingElse) {
    TempDir dir;
    // The target is a folder: everything is written, the rename fails.
    const fs::path folder = dir.path() / "book.txt";
    // With a folder as the target, every byte is written before the failure, so the temporary must
    // be removed afterwards.
    fs::create_directory(folder);
    std::ofstream(folder / "inside") << "kept";
    EXPECT_FALSE(Write(folder.string(), {"text"}));
    // Only the folder is listed: the temporary made for it is gone.
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"book.txt"});
    EXPECT_EQ(ReadFileBytes(folder / "inside"), "kept");

    // The pieces fail halfway.
    const std::string path = dir.Write("notes.txt", "old notes");
    NoProgress progress;
    // A throwing piece propagates out of WriteFileAtomically rather than turning into false, and
    // the target and the listing stay as before.
    EXPECT_THROW(WriteFileAtomically(
                     path, 3,
                     [](int i) -> std::string_view {
                         if (i == 2)
                             throw std::runtime_error("no piece 2");
                         return "piece";
                     },
                     progress, "保存文件"),
                 std::runtime_error);
    EXPECT_EQ(ReadFileBytes(path), "old notes");
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"book.txt", "notes.txt"}));

    // A folder that is gone.
    EXPECT_FALSE(WriteFileAtomically((dir.path() / "gone" / "a.txt").string(), 1,
                                     [](int) { return std::string_view("x"); }, progress,
                                     "保存文件"));
}

TEST(AtomicFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    TempDir dir;
    const std::string path = dir.Write("book.txt", "old");
    // 0555 keeps the target readable but lets no temporary be created in the folder.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    // The result is stored and the mode restored before any assertion, so a failing check does not
    // leave a folder that cannot be cleaned up.
    const bool written = Write(path, {"new"});
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"book.txt"});
}

TEST(AtomicFile, LeftoversOfAKilledWriteAreRemovedAndNothingElse) {
    TempDir dir;
    TempDir elsewhere;
    const std::string target = dir.Write("registry.reg", "settings");
    const std::string linked = elsewhere.Write("linked", "someone's file");
    struct Entry {
        const char* name;
        enum { File, Link, Folder, OthersFile } kind;
        bool removed;
    } entries[] = {
        {"registry.reg.Ab3xZ9", Entry::File, true},
        {"registry.reg.000000", Entry::File, true},
        {"registry.reg.Ab3xZ", Entry::File, false},
        {"registry.reg.Ab3xZ9x", Entry::File, false},
        {"registry.reg.Ab3-Z9", Entry::File, false},
        {"registry.regAAb3xZ9", Entry::File, false},
        {"other.reg.Ab3xZ9", Entry::File, false},
        {"registry.reg.part~", Entry::File, false},
        {"registry.reg.Link00", Entry::Link, false},
        {"registry.reg.Fold00", Entry::Folder, false},
        {"registry.reg.Other0", Entry::OthersFile, false},
    };
    // Only root can give a file to another user, so without root the OthersFile entry is neither
    // made nor expected in the listing.
    const bool root = ::geteuid() == 0;
    std::set<std::string> kept = {"registry.reg"};
    int toRemove = 0;
    for (const Entry& e : entries) {
        const fs::path path = dir.path() / e.name;
        if (e.kind == Entry::Link) {
            fs::create_symlink(linked, path);
        } else if (e.kind == Entry::Folder) {
            fs::create_directory(path);
        } else {
            if (e.kind == Entry::OthersFile && !root)
                continue; // only root can give a file away
            dir.Write(e.name, "left over");
            if (e.kind == Entry::OthersFile) {
                // A file owned by a different user id must survive even though its name has the
                // temporary's shape.
                ASSERT_EQ(::chown(path.c_str(), ::geteuid() + 1000, ::getegid()), 0);
            }
        }
        if (e.removed)
            ++toRemove;
        else
            kept.insert(e.name);
    }

    // Only registry.reg.Ab3xZ9 and registry.reg.000000 count; names with five or seven characters,
    // a dash or no dot, another target's name, .part~, links and folders all stay.
    EXPECT_EQ(RemoveLeftoverTemporaries(target), toRemove);
    EXPECT_EQ(Listing(dir.path()), kept);
    EXPECT_EQ(ReadFileBytes(target), "settings");
    EXPECT_EQ(ReadFileBytes(linked), "someone's file");
    // A target whose folder is missing has nothing to remove.
    EXPECT_EQ(RemoveLeftoverTemporaries((dir.path() / "gone" / "registry.reg").string()), 0);
}

TEST(AtomicFile, AWriteKilledHalfwayLeavesAFileTheRemoverFinds) {
    TempDir dir;
    const std::string path = dir.Write("qdswml.ini", "old");
    // The child writes and calls _exit between the pieces, which skips every cleanup the way a
    // killed process would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NoProgress progress;
        WriteFileAtomically(
            path, 2,
            [](int i) -> std::string_view {
                if (i == 2)
                    ::_exit(0); // killed between two pieces
                return "half";
            },
            progress, "保存文件");
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Status 0 means the child reached the mid-write exit; status 1 would mean WriteFileAtomically
    // returned.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(Listing(dir.path()).size(), 2u) << "the killed write's file stayed";
    EXPECT_EQ(ReadFileBytes(path), "old");

    // The remover finds exactly the one temporary the dead child left.
    EXPECT_EQ(RemoveLeftoverTemporaries(path), 1);
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"qdswml.ini"});
}

} // namespace
} // namespace pageloom
