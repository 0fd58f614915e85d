// RebuildPaths on the input split into words at each LF, once from a folder that does not
// exist (no word can name a file there) and once from a folder with a few files.
//
// Every path but the last one registered is complete; a missing folder makes every path a run
// of the words, so together they hold the words' text; from the folder with files, a path made
// absolute names one of them.
#include "FuzzSupport.h"
#include "reader/engine/session/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace pageloom;
namespace fs = std::filesystem;

namespace {

bool IsComplete(const std::string& path) {
    return path.starts_with("/") || path.starts_with("\\\\") ||
           (path.size() >= 2 && path[1] == ':');
}

std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

std::vector<std::string> Words(std::string_view input) {
    std::vector<std::string> words;
    std::size_t from = 0;
    while (true) {
        const std::size_t lf = input.find('\n', from);
        words.emplace_back(input.substr(from, lf - from));
        if (lf == std::string_view::npos)
            return words;
        from = lf + 1;
    }
}

void CheckPaths(const std::vector<std::string>& words, const std::vector<std::string>& paths) {
    FUZZ_CHECK(paths.size() <= words.size() && !paths.empty(), "each path takes one word or more");
    for (std::size_t i = 0; i + 1 < paths.size(); ++i)
        FUZZ_CHECK(IsComplete(paths[i]), "only the first words can be left incomplete");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder(
        {{"sub/", ""}, {"a.txt", "x"}, {"my novel.txt", "x"}, {"sub/b c.txt", "x"}});
    const std::string_view input = fuzz::AsText(data, size);
    const std::vector<std::string> words = Words(input);

    const std::vector<std::string> runs = RebuildPaths(words, (folder.path() / "gone").string());
    CheckPaths(words, runs);
    std::string joined;
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        joined += *it;
    std::string all;
    for (const std::string& word : words)
        all += word;
    FUZZ_CHECK(WithoutBlanks(joined) == WithoutBlanks(all), "the paths hold every word once");

    const std::string here = folder.path().string();
    const std::vector<std::string> paths = RebuildPaths(words, here);
    CheckPaths(words, paths);
    for (const std::string& path : paths) {
        if (path.starts_with(here + "/") && all.find(here) == std::string::npos)
            FUZZ_CHECK(fs::is_regular_file(path) && fs::path(path).lexically_normal() == path,
                       "a path made absolute names a file, in its shortest form");
    }
    return 0;
}
