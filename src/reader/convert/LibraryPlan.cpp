/*
 * Decides, before any conversion, which files become which outputs. PlanLibrary hands each INPUT
 * to a LibraryWalk. The walk records a missing INPUT or an INPUT that resolves to DIR as a
 * failure, takes a file INPUT directly, and walks a folder recursively in name order. AddFile
 * drops files already reached and fails those whose output is the input itself or was already
 * taken. Inputs are compared by their Resolved paths, so links and dot segments cannot hide a
 * repeat.
 */
#include "reader/convert/LibraryPlan.h"

#include "core/files/FileError.h"
#include "reader/engine/document/NovelFiles.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <set>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

// The path of `path` with every link and "." or ".." resolved, or `path` itself when that
// fails (then it only equals itself).
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path : resolved;
}

class LibraryWalk {
public:
    LibraryWalk(const fs::path& dir, bool allFiles)
        : dir_(dir), resolvedDir_(Resolved(dir)), allFiles_(allFiles) {}

    void AddInput(const fs::path& input) {
        std::error_code ec;
        // fs::status follows links, so a dangling link or an unreadable path counts as not
        // existing.
        const fs::file_status status = fs::status(input, ec);
        if (!fs::exists(status)) {
            Fail(input, FileError::Failed("打开文件", input.string(), CheckFileExists).Text());
        } else if (!fs::is_directory(status)) {
            // A file INPUT keeps only its name under DIR: "a/b.txt" goes to DIR/b.txt, so two file
            // INPUTs with the same name collide in AddFile.
            AddFile(input, dir_ / input.filename());
        } else if (Resolved(input) == resolvedDir_) {
            Fail(input, "this folder is the output folder");
        } else {
            // A folder's contents go directly below DIR, with no folder named after it:
            // "books/x.txt" goes to DIR/x.txt.
            AddFolder(input, dir_);
        }
    }

    LibraryPlan Take() { return std::move(plan_); }

private:
    void AddFolder(const fs::path& folder, const fs::path& outputFolder) {
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        // The whole listing is read before anything is added. An error partway fails the entire
        // folder, and none of its entries are taken.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(*it);
        if (ec) {
            Fail(folder,
                 FileError::Failed("打开文件夹", folder.string(), SystemReason(ec.value())).Text());
            return;
        }
        // Sorting by path gives a stable name order, whatever order the system lists entries in.
        std::ranges::sort(entries, {}, [](const fs::directory_entry& e) { return e.path(); });
        for (const fs::directory_entry& entry : entries) {
            const fs::path name = entry.path().filename();
            // Linked folders are skipped, so the walk cannot loop. A subfolder that resolves to
            // DIR is skipped silently, unlike a folder INPUT.
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
                if (Resolved(entry.path()) != resolvedDir_)
                    AddFolder(entry.path(), outputFolder / name);
            } else if (entry.is_regular_file(ec) && (allFiles_ || IsNovelText(name.string()))) {
                AddFile(entry.path(), outputFolder / name);
            }
        }
    }

    void AddFile(const fs::path& input, const fs::path& output) {
        const fs::path resolved = Resolved(input);
        // A file reached a second time is dropped silently, not reported as a failure.
        if (!reached_.insert(resolved).second)
            return;
        // For example, the file INPUT DIR/x.txt would be written to DIR/x.txt, the same file.
        if (resolved == Resolved(output)) {
            Fail(input, "its output " + output.string() + " is the file itself");
            return;
        }
        // Outputs are keyed by lexically_normal, not Resolved, so "DIR/./x.txt" and "DIR/x.txt"
        // collide as one output.
        const auto [owner, first] = outputOwners_.emplace(output.lexically_normal(), input);
        if (!first) {
            Fail(input, "its output " + output.string() + " is the output of " +
                            owner->second.string() + " already");
            return;
        }
        std::error_code ec;
        // An unreadable size becomes 0, and the file stays in the plan.
        const std::uintmax_t size = fs::file_size(input, ec);
        plan_.files.push_back({input, output, ec ? 0 : size});
    }

    void Fail(const fs::path& input, std::string reason) {
        plan_.failures.push_back({input, std::move(reason)});
    }

    const fs::path dir_;
    const fs::path resolvedDir_;
    const bool allFiles_;
    std::set<fs::path> reached_;
    std::map<fs::path, fs::path> outputOwners_;
    LibraryPlan plan_;
};

} // namespace

LibraryPlan PlanLibrary(const std::vector<std::string>& inputs, const fs::path& dir,
                        bool allFiles) {
    assert(fs::is_directory(dir));
    LibraryWalk walk(dir, allFiles);
    for (const std::string& input : inputs)
        walk.AddInput(input);
    return walk.Take();
}

} // namespace pageloom
