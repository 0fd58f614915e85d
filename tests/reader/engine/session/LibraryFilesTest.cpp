/*
 * Checks library expansion (ExpandLibrary) against FullExpansion, a slow model that reads nested
 * libraries in place, line by line. ExpandLibrary must give the same newest-first list of distinct
 * paths, cut to keep. It must give the same registration count when no library names itself, and
 * one error for each file that failed. The other tests require that a library named many times is
 * read once while its registrations are counted up to a cap. They also require that directories,
 * devices, FIFOs, oversized files and names holding a NUL are refused as errors, in line order.
 */
#include "reader/engine/session/LibraryFiles.h"

#include "core/files/RegularFile.h"
#include "reader/engine/document/ArchiveReference.h"
#include "reader/engine/document/DocumentLoader.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <sys/stat.h>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

// The expansion as registering does it, line by line in file order with libraries read in
// place: every registration in order, and every file that could not be read or found.
struct FullExpansion {
    // Every registration in order, duplicates included.
    std::vector<std::string> registered;
    // A set, so a file named twice still counts as one failure.
    std::set<std::string> failed;
    bool circle = false; // a library named itself, directly or through others

    // reading is the stack of canonical names of the libraries now open. A library already on it
    // ends the branch and marks a circle, while one named twice in a row is read twice; that
    // repeated reading is what ExpandLibrary must avoid.
    void Read(const std::string& library, std::vector<std::string>& reading) {
        // weakly_canonical makes two spellings of one library compare equal, and it also works for
        // names that do not exist.
        const std::string key = fs::weakly_canonical(library).string();
        if (std::find(reading.begin(), reading.end(), key) != reading.end()) {
            circle = true;
            return;
        }
        // Checked before pushing, so a missing library counts as a failure and is not placed on
        // the chain.
        if (!IsRegularFile(library)) {
            failed.insert(library);
            return;
        }
        reading.push_back(key);
        std::string text = ReadFileBytes(library);
        std::size_t start = 0;
        while (start < text.size()) {
            // A last line with no newline still counts, because end falls back to text.size(). A
            // trailing '\n' gives no empty final line, because the loop stops at start == size.
            std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string path = LibraryLinePath(text.substr(start, end - start));
            start = end + 1;
            // Archive references are registered without looking at the archive. Any other line
            // must name a regular file, and a .blf one is expanded in place rather than
            // registered.
            if (!IsArchiveReference(path) && !IsRegularFile(path))
                failed.insert(path);
            else if (!IsArchiveReference(path) && LowerExtension(path) == ".blf")
                Read(path, reading);
            else
                registered.push_back(path);
        }
        // Popped so that a later line may read the same library again.
        reading.pop_back();
    }

    // The distinct paths, the last registered first.
    std::vector<std::string> NewestFirst(std::size_t keep) const {
        std::vector<std::string> list;
        // Walking from the end and skipping paths already taken keeps the latest registration of
        // each path: {d1, d2, d1} with keep 2 gives {d1, d2}.
        for (auto it = registered.rbegin(); it != registered.rend() && list.size() < keep; ++it)
            if (std::find(list.begin(), list.end(), *it) == list.end())
                list.push_back(*it);
        return list;
    }
};

// Compares errors by file only.
std::set<std::string> FailedFiles(const FileErrors& errors) {
    std::set<std::string> files;
    for (const FileError& error : errors)
        files.insert(error.file);
    return files;
}

// Seeded, so a failing round repeats. Libraries l0 to l(n-1) (n from 1 to 5) and documents d0 to
// d5 exist. Each line has these chances: 2/5 a document d0 to d7, where d6 and d7 are missing. 1/5
// any library up to l(n), which may be missing or an earlier one, making circles, padded with
// spaces and "\r". 1/5 a reference into a zip that does not exist. 1/5 library i+1 or i+2, which
// may run past the last.
TEST(LibraryFiles, ExpansionMatchesReadingEveryLineInPlace) {
    std::mt19937 random(7);
    auto below = [&](int n) { return static_cast<int>(random() % n); };
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        const int libraries = 1 + below(5);
        auto library = [&](int i) { return (dir.path() / ("l" + std::to_string(i) + ".blf")); };
        auto document = [&](int i) { return (dir.path() / ("d" + std::to_string(i) + ".txt")); };
        for (int i = 0; i < 6; ++i)
            dir.Write(document(i).filename(), "x");
        for (int i = 0; i < libraries; ++i) {
            std::string text;
            // From zero to five lines; zero gives an empty library.
            for (int line = below(6); line > 0; --line) {
                switch (below(5)) {
                case 0:
                case 1:
                    text += document(below(8)).string();
                    break; // d6, d7 are missing
                case 2:
                    text += "  " + library(below(libraries + 1)).string() + " \r";
                    break;
                case 3:
                    text += dir.path().string() + "/a.zip|x\\y.txt";
                    break;
                default:
                    text += library(i + 1 + below(2)).string();
                    break;
                }
                text += '\n';
            }
            dir.Write(library(i).filename(), text);
        }
        // keep runs from 1 to 6, so the cut sometimes falls below the number of distinct paths.
        const std::size_t keep = 1 + below(6);

        FullExpansion full;
        std::vector<std::string> reading;
        full.Read(library(0).string(), reading);
        const LibraryExpansion fast = ExpandLibrary(library(0).string(), keep);

        EXPECT_EQ(fast.newestFirst, full.NewestFirst(keep));
        // Counting the registrations of libraries that name each other in a circle is
        // counting simple paths of a graph; only the distinct paths are exact there.
        if (!full.circle) {
            EXPECT_EQ(fast.registrations, static_cast<int>(full.registered.size()));
        }
        EXPECT_EQ(FailedFiles(fast.errors), full.failed);
        // Equal sizes show that no file is reported twice.
        EXPECT_EQ(fast.errors.size(), full.failed.size());
        // Stops at the first failing round so the output shows one case.
        if (HasFailure())
            break;
    }
}

TEST(LibraryFiles, EachLibraryIsReadOnceHoweverOftenItIsNamed) {
    // Library i names library i + 1 twice: a full expansion would read the last one 2^24
    // times.
    TempDir dir;
    // A full expansion would register the novel 2^24 = 16,777,216 times. The expansion lists it
    // once and reports RegistrationCap as the count.
    const int depth = 24;
    const std::string novel = dir.Write("novel.txt", "x");
    dir.Write("l" + std::to_string(depth) + ".blf", novel + "\r\n");
    for (int i = depth - 1; i >= 0; --i) {
        const std::string next = (dir.path() / ("l" + std::to_string(i + 1) + ".blf")).string();
        dir.Write("l" + std::to_string(i) + ".blf", next + "\r\n" + next + "\r\n");
    }
    const LibraryExpansion expansion = ExpandLibrary((dir.path() / "l0.blf").string(), 50);
    EXPECT_EQ(expansion.newestFirst, std::vector<std::string>{novel});
    EXPECT_EQ(expansion.registrations, LibraryExpansion::RegistrationCap);
    EXPECT_TRUE(expansion.errors.empty());
}

// Each name here must fail as an error rather than be read. /dev/zero never ends, and a FIFO with
// no writer blocks on open. The errors are expected in the order of the library's lines.
TEST(LibraryFiles, OnlyRegularFilesWithinTheSizeLimitAreRead) {
    TempDir dir;
    const std::string folder = (dir.path() / "folder.blf").string();
    fs::create_directory(folder);
    const std::string zeros = (dir.path() / "zeros.blf").string();
    fs::create_symlink("/dev/zero", zeros);
    const std::string big = dir.Write("big.blf", "");
    // Resizing makes a sparse file that the test expects to be refused as too large, without
    // writing its data.
    fs::resize_file(big, 28'405'001);
    const std::string fifo = (dir.path() / "fifo.blf").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A path holding a NUL byte, which must be reported under its full text, not under the folder
    // name that comes before the NUL.
    const std::string nul = folder + std::string(1, '\0') + "x.txt";
    const std::string novel = dir.Write("novel.txt", "x");
    const std::string library = dir.Write("shelf.blf", folder + "\n" + zeros + "\n" + big + "\n" +
                                                           fifo + "\n" + nul + "\n" + novel);

    const LibraryExpansion expansion = ExpandLibrary(library, 50);
    EXPECT_EQ(expansion.newestFirst, std::vector<std::string>{novel});
    ASSERT_EQ(expansion.errors.size(), 5u);
    EXPECT_EQ(expansion.errors[0].Text(), "打开文件 " + folder + " 失败！\r\n请检查文件是否存在。");
    EXPECT_EQ(expansion.errors[1].file, zeros);
    EXPECT_EQ(expansion.errors[2], FileError::TooLarge(big));
    EXPECT_EQ(expansion.errors[3].file, fifo);
    EXPECT_EQ(expansion.errors[4].file, nul);
    // Named directly instead of from a line, the device and the oversized library each give one
    // error too.
    EXPECT_EQ(ExpandLibrary(zeros, 50).errors.size(), 1u);
    EXPECT_EQ(ExpandLibrary(big, 50).errors, FileErrors{FileError::TooLarge(big)});
}

} // namespace
} // namespace pageloom
