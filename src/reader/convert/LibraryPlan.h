// Which files a folder conversion (`book --save-to DIR INPUT...`) converts and where each one
// goes, decided before any file is converted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pageloom {

// One file to convert.
struct LibraryFile {
    std::filesystem::path input; // the INPUT it came from, joined with its path below it
    std::filesystem::path
        output;              // DIR joined with its path below the INPUT (a file INPUT: its name)
    std::uintmax_t size = 0; // its size when the folders were walked
};

// An input that cannot be converted, known from the walk alone.
struct PlanFailure {
    std::filesystem::path input;
    std::string reason;
};

struct LibraryPlan {
    std::vector<LibraryFile> files; // INPUTs in the order given, a folder's entries by name
    std::vector<PlanFailure> failures;
};

// Walks `inputs` in order. A file INPUT is taken whatever its name; a folder INPUT is walked
// recursively, taking the novel texts in it (IsNovelText), or every regular file with
// `allFiles`. Links to files are followed, links to folders are not (no walk goes round in a
// circle). Names are bytes: nothing is converted from or to any encoding.
// - A file reached twice (the same folder given twice, a file given that a folder given holds,
//   a link to a file taken already) is taken the first time only.
// - The folder `dir` is never walked into, so earlier outputs in it are not converted again.
// - An output that another file took already is a failure of the later file, which names the
//   first; so is an output that is its input, and a folder INPUT that is `dir` itself.
// - An INPUT that does not exist, and a folder that cannot be listed, is a failure.
// Before: `dir` is an existing folder.
LibraryPlan PlanLibrary(const std::vector<std::string>& inputs, const std::filesystem::path& dir,
                        bool allFiles);

} // namespace pageloom
