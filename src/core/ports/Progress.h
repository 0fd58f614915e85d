// The progress window of long steps over a document: one position per chunk and a caption
// naming the step ("打开文件", "处理文本" ...). Steps run to the end without returning to the
// event loop, so the window repaints itself when it moves.
#pragma once

#include <string>

namespace pageloom {

class Progress {
public:
    virtual ~Progress() = default;

    // Opens the window for a step with the range min..max and a caption (UTF-8).
    virtual void InitShowMess(int min, int max, const std::string& caption) = 0;
    // Moves the bar; min <= position <= max of the open step.
    virtual void ShowMessPos(int position) = 0;
    // Closes the window of the step.
    virtual void CloseShowMess() = 0;
};

// Progress that shows nothing: the command line and the benchmarks.
class NoProgress : public Progress {
public:
    void InitShowMess(int, int, const std::string&) override {}
    void ShowMessPos(int) override {}
    void CloseShowMess() override {}
};

// The progress window for the length of one step: opened with its range 0..max and caption,
// closed however the step ends. `progress` must outlive the scope.
class ProgressScope {
public:
    ProgressScope(Progress& progress, int max, const std::string& caption) : progress_(progress) {
        progress_.InitShowMess(0, max, caption);
    }
    ~ProgressScope() { progress_.CloseShowMess(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void Step(int position) { progress_.ShowMessPos(position); }

private:
    Progress& progress_;
};

} // namespace pageloom
