/*
 * Runs a planned folder conversion on several threads. ConvertLibrary builds a LibraryRun, which
 * plans the files, reports the plan's failures, and then starts workers. Each worker claims files
 * by index from an atomic counter and converts them with ConvertOne. Every progress call and count
 * update happens under one mutex, and counts_ is returned only after all workers have joined.
 */
#include "reader/convert/LibraryConversion.h"

#include "reader/engine/document/DocumentLoader.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <mutex>
#include <thread>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

FileReport ConvertOne(const LibraryFile& file, const LibraryRequest& request) {
    // Starts as Converted and carries the input's size from the walk; only the checks below change
    // the outcome.
    FileReport report{file.input, FileOutcome::Converted, "", file.size};
    std::error_code ec;
    // symlink_status looks at a link itself, so a link whose target is gone still counts as an
    // existing output.
    if (!request.force && fs::exists(fs::symlink_status(file.output, ec))) {
        report.outcome = FileOutcome::Skipped;
        report.reason = file.output.string() + " exists already (--force replaces it)";
        return report;
    }
    FileStatus status;
    // An existing folder is not an error here. If the folders cannot be created, the file fails
    // with a write error and ConvertFile is never called.
    if (fs::create_directories(file.output.parent_path(), ec); ec)
        status = WriteFailed("保存文件", file.output.string());
    else
        status = ConvertFile(request.settings, file.input.string(), file.output.string());
    if (!status) {
        report.outcome = FileOutcome::Failed;
        report.reason = status.error().Text();
    }
    return report;
}

// Hands the plan's files out to the threads one at a time and tells `progress` in turn.
class LibraryRun {
public:
    LibraryRun(const LibraryRequest& request, LibraryProgress& progress)
        : request_(request), progress_(progress) {}

    LibraryCounts Run() {
        const LibraryPlan plan = PlanLibrary(request_.inputs, request_.dir, request_.allFiles);
        // Points into the local plan. This stays valid because every worker joins before Run
        // returns.
        files_ = &plan.files;
        progress_.Begin(plan.files.size() + plan.failures.size());
        for (const PlanFailure& failure : plan.failures)
            Finish({failure.input, FileOutcome::Failed, failure.reason, 0});
        // With jobs 8 and 3 files, 3 threads start. With no files, none start and only the walk's
        // failures are counted.
        const std::size_t threads = std::min<std::size_t>(request_.jobs, plan.files.size());
        {
            // Each jthread joins when this block ends, so counts_ is complete before it is
            // returned.
            std::vector<std::jthread> workers;
            for (std::size_t i = 0; i < threads; ++i)
                workers.emplace_back([this] { Work(); });
        }
        return counts_;
    }

private:
    void Work() {
        // Each index from next_++ goes to exactly one thread. A thread stops at the first index it
        // draws that lies past the end.
        for (std::size_t i = next_++; i < files_->size(); i = next_++) {
            const LibraryFile& file = (*files_)[i];
            {
                // Uses the same mutex as Finish, so the Started and Finished calls to progress
                // never overlap.
                std::lock_guard lock(mutex_);
                progress_.Started(file);
            }
            // The conversion runs outside the lock, so files convert in parallel and only the
            // reporting is serialized.
            Finish(ConvertOne(file, request_));
        }
    }

    void Finish(const FileReport& report) {
        std::lock_guard lock(mutex_);
        switch (report.outcome) {
        case FileOutcome::Converted:
            ++counts_.converted;
            break;
        case FileOutcome::Skipped:
            ++counts_.skipped;
            break;
        case FileOutcome::Failed:
            ++counts_.failed;
            break;
        }
        progress_.Finished(report);
    }

    const LibraryRequest& request_;
    LibraryProgress& progress_;
    const std::vector<LibraryFile>* files_ = nullptr;
    std::atomic<std::size_t> next_ = 0;
    std::mutex mutex_;
    LibraryCounts counts_;
};

} // namespace

LibraryCounts ConvertLibrary(const LibraryRequest& request, LibraryProgress& progress) {
    assert(request.jobs > 0);
    return LibraryRun(request, progress).Run();
}

} // namespace pageloom
