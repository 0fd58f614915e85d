#include "reader/engine/session/CommandLine.h"

#include "core/files/RegularFile.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

// The first two characters of words[first..last) joined with blanks.
std::string JoinedStart(const std::vector<std::string>& words, std::size_t first,
                        std::size_t last) {
    std::string start;
    for (std::size_t i = first; i < last && start.size() < 2; ++i) {
        if (i > first)
            start += ' ';
        start += words[i].substr(0, 2);
    }
    return start.substr(0, 2);
}

bool IsComplete(const std::string& start) {
    return start.starts_with("/") || start.starts_with("\\\\") ||
           (start.size() >= 2 && start[1] == ':');
}

std::string Joined(const std::vector<std::string>& words, std::size_t first, std::size_t last) {
    std::string path;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first)
            path += ' ';
        path += words[i];
    }
    return path;
}

} // namespace

ReaderCommandLine ReadCommandLine(const std::vector<std::string>& args) {
    ReaderCommandLine line;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
            continue;
        }
        if (options && arg == "--new-window") {
            line.newWindow = true;
            continue;
        }
        if (options && (arg == "--save" || arg == "--save-to" || arg == "--help" || arg == "-h"))
            line.conversion = true;
        line.pathWords.push_back(arg);
    }
    return line;
}

// Every step looks at a bounded amount of text: the completeness test at two characters, the
// file test only at joins short enough to be a path at all. So the time is linear in the
// length of the command line.
std::vector<std::string> RebuildPaths(const std::vector<std::string>& args,
                                      const std::string& currentDir) {
    std::vector<std::string> paths;
    std::size_t last = args.size();
    while (last > 0) {
        std::size_t first = last;
        std::string candidate; // words[first..last) while it is short enough to name a file
        bool tooLong = false;
        std::string path;
        while (first > 0) {
            --first;
            if (IsComplete(JoinedStart(args, first, last)))
                break;
            tooLong = tooLong || candidate.size() + 1 + args[first].size() > PATH_MAX;
            if (tooLong)
                continue;
            candidate = first + 1 == last ? args[first] : args[first] + ' ' + candidate;
            const fs::path relative = fs::path(currentDir) / candidate;
            if (IsRegularFile(relative.string())) {
                path = relative.lexically_normal().string();
                break;
            }
        }
        paths.push_back(path.empty() ? Joined(args, first, last) : path);
        last = first;
    }
    return paths;
}

std::vector<std::string> AbsolutePathsInOrder(const std::vector<std::string>& pathWords,
                                              const std::string& currentDir) {
    std::vector<std::string> paths = RebuildPaths(pathWords, currentDir);
    std::reverse(paths.begin(), paths.end());
    for (std::string& path : paths)
        if (!path.starts_with('/'))
            path = (fs::path(currentDir) / path).string();
    return paths;
}

} // namespace pageloom
