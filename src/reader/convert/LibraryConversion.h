// Converting a whole library in one command (`book --save-to DIR INPUT...`): every file of the
// plan converted as `book --save` converts one, on several threads.
#pragma once

#include "reader/convert/ConvertFile.h"
#include "reader/convert/LibraryPlan.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pageloom {

struct LibraryRequest {
    std::filesystem::path dir; // an existing folder
    std::vector<std::string> inputs;
    ConvertSettings settings;
    bool force = false;    // replace outputs that exist already (else those files are skipped)
    bool allFiles = false; // take every file of a folder, not only the novel texts
    unsigned jobs = 1;     // files converted at once (> 0)
};

enum class FileOutcome { Converted, Skipped, Failed };

// What became of one file.
struct FileReport {
    std::filesystem::path input;
    FileOutcome outcome = FileOutcome::Converted;
    std::string reason;      // why it was skipped or failed (a failed conversion's FileError text)
    std::uintmax_t size = 0; // the input's bytes
};

// Hears how a conversion goes. Its calls never overlap, though they come from the converting
// threads; each file is Started before it is Finished, and a file that failed before its
// conversion (LibraryPlan's failures) is only Finished.
class LibraryProgress {
public:
    virtual ~LibraryProgress() = default;
    // First, once: how many files there are (failures known from the walk included).
    virtual void Begin(std::size_t files) = 0;
    virtual void Started(const LibraryFile& file) = 0;
    virtual void Finished(const FileReport& report) = 0;
};

struct LibraryCounts {
    std::size_t converted = 0;
    std::size_t skipped = 0;
    std::size_t failed = 0;
    bool operator==(const LibraryCounts&) const = default;
};

// Plans the conversion (PlanLibrary), then converts each file with ConvertFile to its output,
// creating the folders it needs. An output that exists (even as a dangling link) is skipped
// unless `force`. Runs min(jobs, files) threads, each holding one file at a time, so at most
// `jobs` documents and chunks are in memory at once; returns when every file is done.
LibraryCounts ConvertLibrary(const LibraryRequest& request, LibraryProgress& progress);

} // namespace pageloom
