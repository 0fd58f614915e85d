#include "reader/engine/session/CommandLine.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace pageloom {
namespace {

using Paths = std::vector<std::string>;

TEST(CommandLine, RebuildsPathsFromTheLastWordBackwards) {
    TempDir dir;
    dir.Write("a.txt", "");
    dir.Write("my novel.txt", "");
    const std::string cwd = dir.path().string();
    struct {
        Paths args, paths;
    } cases[] = {
        {{}, {}},
        {{"/books/one.txt"}, {"/books/one.txt"}},
        {{"/books/my", "long", "novel.txt"}, {"/books/my long novel.txt"}},
        {{"/a.txt", "/b c.txt"}, {"/b c.txt", "/a.txt"}},
        {{"C:\\books\\a", "b.txt", "\\\\server\\x.txt"},
         {"\\\\server\\x.txt", "C:\\books\\a b.txt"}},
        {{"never", "complete"}, {"never complete"}},
        {{"a.txt"}, {cwd + "/a.txt"}},
        {{"my", "novel.txt", "a.txt"}, {cwd + "/a.txt", cwd + "/my novel.txt"}},
        {{"./a.txt"}, {cwd + "/a.txt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RebuildPaths(c.args, cwd), c.paths) << testing::PrintToString(c.args);
}

} // namespace
} // namespace pageloom
