#include "platform/FileTypes.h"

#include "TempDir.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

// The shipped files in the source tree's data folder.
fs::path DataFile(const char* name) {
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / name;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The value of `key` in a desktop entry, read as a desktop would.
std::optional<std::string> Value(const std::string& entry, const std::string& key) {
    for (const std::string& line : Lines(entry))
        if (line.starts_with(key + "="))
            return line.substr(key.size() + 1);
    return std::nullopt;
}

// Reads the first argument of an Exec value back the way a desktop does: string escapes, then
// quoting, then field codes.
std::string FirstExecArgument(const std::string& value) {
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char c = value[++i];
            unescaped += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            unescaped += value[i];
        }
    }
    std::string arg;
    size_t i = 0;
    if (!unescaped.empty() && unescaped[0] == '"') {
        for (i = 1; i < unescaped.size() && unescaped[i] != '"'; ++i) {
            if (unescaped[i] == '\\' && i + 1 < unescaped.size() &&
                std::string_view("\"`$\\").find(unescaped[i + 1]) != std::string_view::npos)
                ++i;
            arg += unescaped[i];
        }
    } else {
        for (; i < unescaped.size() && unescaped[i] != ' '; ++i)
            arg += unescaped[i];
    }
    std::string out;
    for (size_t j = 0; j < arg.size(); ++j) {
        out += arg[j];
        if (arg[j] == '%' && j + 1 < arg.size() && arg[j + 1] == '%')
            ++j;
    }
    return out;
}

TEST(FileTypesExec, QuotesOnlyWhenNeededAndEscapesForTheFile) {
    struct Case {
        std::string path;
        std::string inFile;
    };
    const Case cases[] = {
        {"/usr/bin/book", "/usr/bin/book"},
        {"/opt/青灯书屋/book", "/opt/青灯书屋/book"},
        {"/opt/100%/book", "/opt/100%%/book"},
        {"/opt/my books/book", "\"/opt/my books/book\""},
        {"/opt/it's(1)/book", "\"/opt/it's(1)/book\""},
        {"/opt/a$b/book", "\"/opt/a\\\\$b/book\""},
        {"/opt/a\"b`c/book", "\"/opt/a\\\\\"b\\\\`c/book\""},
        {"/opt/a\\b/book", "\"/opt/a\\\\\\\\b/book\""},
        {"/opt/a\tb/book", "\"/opt/a\\tb/book\""},
        {"/opt/~x;y&z/book", "\"/opt/~x;y&z/book\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopExecArgument(c.path), c.inFile) << c.path;
}

TEST(FileTypesExec, ReadsBackAsThePath) {
    for (const std::string path : {"/home/u/My Books/100% $HOME \"x\" `y` \\z/book",
                                   "/a\nb\rc\td/e%%f#g?h*i|j<k>l", "/opt/书 屋/book"}) {
        const std::string arg = DesktopExecArgument(path);
        EXPECT_EQ(arg.find_first_of("\n\r\t"), std::string::npos) << path;
        EXPECT_EQ(FirstExecArgument(arg + " %F"), path);
    }
}

TEST(FileTypesExec, RefusesPathsThatCannotBeWritten) {
    for (const std::string& path : {std::string(), std::string("/opt/a\x01/book"),
                                    std::string("/opt/\xff\xfe/book"), std::string("/opt/\x7f")})
        EXPECT_EQ(DesktopExecArgument(path), "") << path;
    EXPECT_EQ(DesktopEntryText("/opt/\xc4\xe3/book"), ""); // GBK bytes, not UTF-8
}

TEST(FileTypesDataHome, XdgDataHomeWhenAbsoluteElseLocalShare) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::optional<std::string> xdgBefore =
        savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::optional<std::string> homeBefore =
        savedHome ? std::optional<std::string>(savedHome) : std::nullopt;

    struct Case {
        const char* xdg; // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data/", "/srv/data"},
        {nullptr, "/nowhere/u/.local/share"},
        {"", "/nowhere/u/.local/share"},
        {"relative/share", "/nowhere/u/.local/share"},
    };
    setenv("HOME", "/nowhere/u", 1);
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(DefaultDataHome(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }

    if (xdgBefore)
        setenv("XDG_DATA_HOME", xdgBefore->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (homeBefore)
        setenv("HOME", homeBefore->c_str(), 1);
    else
        unsetenv("HOME");
}

// Runs a cache tool to its end, so that a test can read what it built.
bool RunToEnd(const std::string& program, const std::vector<std::string>& args) {
    QStringList arguments;
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    return QProcess::execute(QString::fromStdString(program), arguments) == 0;
}

struct Started {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const Started&) const = default;
};

class FileTypesRegister : public ::testing::Test {
protected:
    // A starter that only notes what it was asked to start.
    ProgramStarter Recorder() {
        return [this](const std::string& program, const std::vector<std::string>& args) {
            started_.push_back({program, args});
            return true;
        };
    }
    std::vector<Started> TakeStarted() { return std::exchange(started_, {}); }

    fs::path Home() const { return dir_.path() / "share"; }
    fs::path Entry() const { return Home() / kDesktopEntryFile; }
    fs::path Mime() const { return Home() / kMimePackageFile; }
    std::string Program() const { return (dir_.path() / "my books" / "book").string(); }

    static void MakeOld(const fs::path& file) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(2));
    }

    TempDir dir_;
    std::vector<Started> started_;
};

TEST_F(FileTypesRegister, WritesTheEntryAndThePackageBelowTheDataHome) {
    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string()));

    const std::string entry = ReadFileBytes(Entry());
    EXPECT_EQ(Value(entry, "Exec"), "\"" + Program() + "\" -- %F");
    EXPECT_EQ(FirstExecArgument(*Value(entry, "Exec")), Program());
    EXPECT_EQ(Value(entry, "Name"), "青灯书屋");
    EXPECT_EQ(Value(entry, "Type"), "Application");
    EXPECT_EQ(Value(entry, "Terminal"), "false");
    EXPECT_FALSE(Value(entry, "Icon").value_or("").empty());
    const std::string types = Value(entry, "MimeType").value_or("");
    for (const char* type : {"text/plain;", "text/html;", "application/rtf;", "text/rtf;",
                             "application/zip;", "application/x-pageloom-library;",
                             "application/x-pageloom-book;", "application/x-pageloom-packed-book;"})
        EXPECT_NE((";" + types).find(std::string(";") + type), std::string::npos) << type;

    // Apart from the program, the user's entry is the shipped one.
    std::vector<std::string> written = Lines(entry);
    std::vector<std::string> shipped = Lines(ReadFileBytes(DataFile("pageloom-book.desktop")));
    ASSERT_EQ(written.size(), shipped.size());
    for (size_t i = 0; i < written.size(); ++i) {
        if (!shipped[i].starts_with("Exec=")) {
            EXPECT_EQ(written[i], shipped[i]);
        }
    }
    // "--" ends the options: a file named like one ("--help") opens as a book.
    EXPECT_EQ(Value(ReadFileBytes(DataFile("pageloom-book.desktop")), "Exec"), "pageloom -- %F");

    const std::string mime = ReadFileBytes(Mime());
    EXPECT_EQ(mime, ReadFileBytes(DataFile("pageloom.xml")));
    for (const char* part :
         {"<mime-type type=\"application/x-pageloom-library\">", "<glob pattern=\"*.blf\"/>",
          "<comment>Book Files</comment>", "<comment xml:lang=\"zh_CN\">青灯书屋书库文件</comment>",
          "<mime-type type=\"application/x-pageloom-book\">", "<glob pattern=\"*.ldf\"/>",
          "<sub-class-of type=\"text/plain\"/>",
          "<mime-type type=\"application/x-pageloom-packed-book\">", "<glob pattern=\"*.ldfz\"/>",
          "<sub-class-of type=\"application/zip\"/>"})
        EXPECT_NE(mime.find(part), std::string::npos) << part;
    // Globs match in any case unless marked otherwise.
    EXPECT_EQ(mime.find("case-sensitive"), std::string::npos);
}

TEST_F(FileTypesRegister, RelativeProgramPathIsMadeAbsolute) {
    ASSERT_TRUE(RegisterFileTypes("bin/../book", Home().string()));
    EXPECT_EQ(FirstExecArgument(Value(ReadFileBytes(Entry()), "Exec").value_or("")),
              (fs::current_path() / "book").string());
}

TEST_F(FileTypesRegister, RewritesOnlyWhatChanged) {
    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string()));
    MakeOld(Entry());
    MakeOld(Mime());
    const auto entryTime = fs::last_write_time(Entry());
    const auto mimeTime = fs::last_write_time(Mime());

    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string()));
    EXPECT_EQ(fs::last_write_time(Entry()), entryTime);
    EXPECT_EQ(fs::last_write_time(Mime()), mimeTime);

    // The program moved: only the entry is written again.
    const std::string moved = (dir_.path() / "elsewhere" / "book").string();
    ASSERT_TRUE(RegisterFileTypes(moved, Home().string()));
    EXPECT_EQ(Value(ReadFileBytes(Entry()), "Exec"), moved + " -- %F");
    EXPECT_GT(fs::last_write_time(Entry()), entryTime);
    EXPECT_EQ(fs::last_write_time(Mime()), mimeTime);

    // A damaged package is put right.
    dir_.Write("share/" + std::string(kMimePackageFile), "<mime-info/>");
    ASSERT_TRUE(RegisterFileTypes(moved, Home().string()));
    EXPECT_EQ(ReadFileBytes(Mime()), MimePackageText());
}

TEST_F(FileTypesRegister, UnwritableDataHomeGivesFalse) {
    // As root a folder's mode does not stop writing, so the way is blocked by plain files.
    dir_.Write("file", "x");
    for (const fs::path& home : {dir_.path() / "file", dir_.path() / "file" / "share"}) {
        bool ok = true;
        EXPECT_NO_THROW(ok = RegisterFileTypes(Program(), home.string())) << home;
        EXPECT_FALSE(ok) << home;
    }
    EXPECT_EQ(ReadFileBytes(dir_.path() / "file"), "x");

    // One file blocked: the other is still written.
    fs::create_directories(Entry()); // a folder where the entry belongs
    EXPECT_FALSE(RegisterFileTypes(Program(), Home().string()));
    EXPECT_TRUE(fs::is_directory(Entry()));
    EXPECT_EQ(ReadFileBytes(Mime()), MimePackageText());

    EXPECT_FALSE(RegisterFileTypes("", Home().string()));
    EXPECT_FALSE(RegisterFileTypes(Program(), ""));
}

TEST_F(FileTypesRegister, RefreshesTheMimeCacheWhenItIsOlderThanThePackage) {
    if (std::system("command -v update-mime-database >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string(), RunToEnd));
    const fs::path cache = Home() / "mime" / "mime.cache";
    ASSERT_TRUE(fs::exists(cache));
    const std::string globs = ReadFileBytes(Home() / "mime" / "globs2");
    EXPECT_NE(globs.find("application/x-pageloom-library:*.blf"), std::string::npos) << globs;
    EXPECT_NE(globs.find("application/x-pageloom-packed-book:*.ldfz"), std::string::npos);

    // Up to date: left alone. Older than the package: built again.
    MakeOld(Mime());
    const auto fresh = fs::last_write_time(cache);
    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string(), RunToEnd));
    EXPECT_EQ(fs::last_write_time(cache), fresh);
    fs::last_write_time(cache, fs::last_write_time(Mime()) - std::chrono::hours(1));
    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string(), RunToEnd));
    EXPECT_GT(fs::last_write_time(cache), fs::last_write_time(Mime()));
}

TEST_F(FileTypesRegister, RefreshesTheDesktopCache) {
    if (std::system("command -v update-desktop-database >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "update-desktop-database is not installed";
    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string(), RunToEnd));
    const std::string cache = ReadFileBytes(Home() / "applications" / "mimeinfo.cache");
    EXPECT_NE(cache.find("application/x-pageloom-library=pageloom-book.desktop"), std::string::npos)
        << cache;
}

// Start-up never waits for the tools: they are started, not run, each with its folder as its
// one argument, and only while the cache is missing or older than its file.
TEST_F(FileTypesRegister, StartsEachCacheToolOnlyWhileItsCacheIsStale) {
    const Started mimeTool{"update-mime-database", {(Home() / "mime").string()}};
    const Started desktopTool{"update-desktop-database", {(Home() / "applications").string()}};
    const fs::path mimeCache = Home() / "mime" / "mime.cache";
    const fs::path desktopCache = Home() / "applications" / "mimeinfo.cache";

    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string(), Recorder()));
    EXPECT_EQ(TakeStarted(), (std::vector<Started>{mimeTool, desktopTool}));
    // Nothing built the caches yet (a tool still running, or not installed): started again.
    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string(), Recorder()));
    EXPECT_EQ(TakeStarted(), (std::vector<Started>{mimeTool, desktopTool}));

    // Caches built an hour ago from files two hours old; the clock of a file system may not
    // tell apart files written within the same few milliseconds.
    dir_.Write("share/mime/mime.cache", "built");
    dir_.Write("share/applications/mimeinfo.cache", "built");
    for (const fs::path& cache : {mimeCache, desktopCache})
        fs::last_write_time(cache, fs::file_time_type::clock::now() - std::chrono::hours(1));
    MakeOld(Entry());
    MakeOld(Mime());
    ASSERT_TRUE(RegisterFileTypes(Program(), Home().string(), Recorder()));
    EXPECT_EQ(TakeStarted(), std::vector<Started>{});

    // The program moved: its entry is newer than the desktop cache.
    ASSERT_TRUE(RegisterFileTypes(Program() + "2", Home().string(), Recorder()));
    EXPECT_EQ(TakeStarted(), std::vector<Started>{desktopTool});
    fs::last_write_time(desktopCache, fs::file_time_type::clock::now());

    // The package was damaged and is written again: newer than the MIME cache.
    dir_.Write("share/" + std::string(kMimePackageFile), "<mime-info/>");
    fs::last_write_time(mimeCache, fs::last_write_time(Mime()) - std::chrono::hours(1));
    ASSERT_TRUE(RegisterFileTypes(Program() + "2", Home().string(), Recorder()));
    EXPECT_EQ(TakeStarted(), std::vector<Started>{mimeTool});

    // A file that cannot be written starts no tool for it; a tool that fails to start changes
    // nothing in the result.
    fs::remove_all(Home() / "applications");
    fs::create_directories(Entry());
    const ProgramStarter failing = [this](const std::string& program,
                                          const std::vector<std::string>& args) {
        started_.push_back({program, args});
        return false;
    };
    fs::remove(mimeCache);
    EXPECT_FALSE(RegisterFileTypes(Program(), Home().string(), failing));
    EXPECT_EQ(TakeStarted(), std::vector<Started>{mimeTool});
    fs::remove_all(Entry());
    EXPECT_TRUE(RegisterFileTypes(Program(), Home().string(), failing));
}

} // namespace
} // namespace pageloom
