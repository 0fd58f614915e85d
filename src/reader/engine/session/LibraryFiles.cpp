#include "reader/engine/session/LibraryFiles.h"

#include "core/files/RegularFile.h"
#include "core/text/Gbk.h"
#include "reader/engine/document/ArchiveReference.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/document/DocumentLoader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

std::string Trimmed(std::string_view line) {
    auto keep = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    auto first = std::find_if(line.begin(), line.end(), keep);
    auto last = std::find_if(line.rbegin(), line.rend(), keep).base();
    return first < last ? std::string(first, last) : std::string();
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Walks the expansion backwards. The list a run of registrations leaves depends only on
// the last registration of each path, so walking from the end, the first sight of a path is
// the one that counts, and a library walked before adds no path that has not been seen:
// only its count is needed again.
class Expander {
public:
    explicit Expander(std::size_t keep) : keep_(keep) {}

    LibraryExpansion Run(const std::string& path) {
        result_.registrations = Walk(path);
        std::reverse(result_.errors.begin(), result_.errors.end());
        return std::move(result_);
    }

private:
    int Walk(const std::string& library) {
        std::error_code ec;
        const std::string key = fs::weakly_canonical(library, ec).string();
        if (std::find(reading_.begin(), reading_.end(), key) != reading_.end())
            return 0;
        if (auto done = walked_.find(key); done != walked_.end())
            return done->second;
        int count = 0;
        FileResult<std::string> text = ReadRegularFile(library, "打开文件", MaxFileSize);
        if (text) {
            reading_.push_back(key);
            const std::vector<std::string_view> lines = Lines(text.value());
            for (auto line = lines.rbegin(); line != lines.rend(); ++line)
                count = std::min(LibraryExpansion::RegistrationCap, count + Item(*line));
            reading_.pop_back();
        } else {
            Report(text.error());
        }
        walked_.emplace(key, count);
        return count;
    }

    // The registrations of one line.
    int Item(std::string_view line) {
        const std::string path = LibraryLinePath(std::string(line));
        if (!IsArchiveReference(path)) {
            if (FileStatus exists = isFileExist(path, {}); !exists) {
                Report(exists.error());
                return 0;
            }
            if (LowerExtension(path) == ".blf")
                return Walk(path);
        }
        if (result_.newestFirst.size() < keep_ && seen_.insert(path).second)
            result_.newestFirst.push_back(path);
        return 1;
    }

    void Report(const FileError& error) {
        if (reported_.insert(error.file).second)
            result_.errors.push_back(error);
    }

    std::size_t keep_;
    LibraryExpansion result_;
    std::vector<std::string> reading_;  // the libraries being walked, outermost first
    std::map<std::string, int> walked_; // libraries walked to the end, and their counts
    std::set<std::string> seen_;
    std::set<std::string> reported_;
};

} // namespace

std::string LibraryLinePath(const std::string& line) {
    const std::string path = Trimmed(line);
    auto names = [](const std::string& candidate) {
        std::error_code ec;
        return fs::exists(candidate.substr(0, candidate.find('|')), ec);
    };
    if (names(path))
        return path;
    std::string converted = GbkToUtf8(path);
    return names(converted) ? converted : path;
}

LibraryExpansion ExpandLibrary(const std::string& path, std::size_t keep) {
    return Expander(keep).Run(path);
}

} // namespace pageloom
