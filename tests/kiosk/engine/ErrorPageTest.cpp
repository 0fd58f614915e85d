/*
 * Checks the kiosk's offline error page in two layers: ErrorPageText, the fixed page bytes, and
 * ErrorPage, which writes that text and a style sheet into a kiosk subfolder of a data folder. The
 * text tests split the page on CRLF and compare it both as raw GBK bytes and, after GbkToUtf8, as
 * readable markup. The writer tests run Write against a fresh TempDir, read the files back with
 * ReadFileBytes, and block the target path in ways that make Write return a failed FileStatus.
 */
#include "kiosk/engine/ErrorPage.h"

#include "core/text/Gbk.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pageloom {
namespace {

namespace fs = std::filesystem;

// Cuts text at each separator and keeps the piece after the last one, so "a\r\nb" gives {"a", "b"}
// and a trailing "\r\n" gives an empty last piece.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
         from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

TEST(ErrorPageText, IsTwentyFourLinesOfGbkJoinedByCrLf) {
    const std::string page = ErrorPageText();
    const std::vector<std::string> lines = Split(page, "\r\n");
    // Together with the non-empty check below, 24 parts mean exactly 23 CRLF separators, none at
    // the start or end of the page and none doubled.
    ASSERT_EQ(lines.size(), 24u);
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty());
        // A CR or LF left inside a part would be a line break other than CRLF.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    EXPECT_EQ(lines.front(), "<html>");
    EXPECT_EQ(lines.back(), "</html>");
    // GBK, as the page declares: "加载中" and "提示：" in GBK bytes, no UTF-8 left.
    EXPECT_NE(page.find("<title>\xBC\xD3\xD4\xD8\xD6\xD0\xA1\xA3\xA1\xA3\xA1\xA3\xA1\xA3</title>"),
              std::string::npos);
    EXPECT_NE(page.find("<p align=\"center\">\xCC\xE1\xCA\xBE\xA3\xBA"), std::string::npos);
    EXPECT_EQ(Utf8ToGbk(GbkToUtf8(page)), page);             // every byte pair decodes
    EXPECT_EQ(page.find("\xE5\x8A\xA0"), std::string::npos); // "加" in UTF-8
}

TEST(ErrorPageText, HoldsTheHeadTheBodyAndTheMessage) {
    // Decoded to UTF-8 so the expected markup below can be written as readable text.
    const std::string page = GbkToUtf8(ErrorPageText());
    for (const char* part : {
             "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">",
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">",
             "<title>加载中。。。。</title>",
             "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">",
             "scroll=\"no\"",
             "link=\"#0000FF\" vlink=\"#0000FF\" alink=\"#0000FF\"",
             "bgcolor=\"#ECE9D8\"",
             "leftmargin=\"0\" topmargin=\"0\"",
             "oncontextmenu=\"return false\"",
             "ondragstart=\"return false\"",
             "onselectstart=\"return false\"",
             "onbeforecopy=\"return false\"",
             "onselect=\"document.selection ? document.selection.empty()",
             "oncopy=\"document.selection ? document.selection.empty()",
             "onmouseup=\"document.selection ? document.selection.empty()",
             "<table border=\"1\" width=\"598\" height=\"339\" id=\"table1\">",
             "<p align=\"center\">提示：在线书库加载失败，请检查是否已连接互联网。</p>\r\n"
             "<p align=\"center\"></p>\r\n</td>",
         })
        EXPECT_NE(page.find(part), std::string::npos) << part;
    // The handlers sit inside the body's opening tag, the table inside a centred block.
    EXPECT_LT(page.find("<body "), page.find("onmouseup="));
    // The body tag holds its handlers and only closes right before the centred div that wraps the
    // table.
    EXPECT_LT(page.find("onmouseup="), page.find(">\r\n<div align=\"center\">\r\n<table "));
}

TEST(ErrorPage, WritesThePageAndAMissingStyleSheetIntoItsFolder) {
    TempDir dir;
    const ErrorPage page(dir.path().string());
    EXPECT_EQ(page.Path(), (dir.path() / "kiosk/error.htm").string());
    EXPECT_EQ(page.StyleSheetPath(), (dir.path() / "kiosk/style.css").string());
    // Write on an empty folder creates the kiosk subfolder and both files.
    ASSERT_TRUE(page.Write().ok());
    EXPECT_EQ(ReadFileBytes(page.Path()), ErrorPageText());
    EXPECT_EQ(ReadFileBytes(page.StyleSheetPath()), StyleSheetText());

    // The page is ours and comes back; a style sheet someone changed stays theirs.
    dir.Write("kiosk/error.htm", "changed");
    dir.Write("kiosk/style.css", "body { color: red; }");
    dir.Write("kiosk/error.htm.Ab3xZ9", "a killed write's leftover");
    ASSERT_TRUE(page.Write().ok());
    EXPECT_EQ(ReadFileBytes(page.Path()), ErrorPageText());
    EXPECT_EQ(ReadFileBytes(page.StyleSheetPath()), "body { color: red; }");
    // A file named like the page plus a suffix is removed by Write.
    EXPECT_FALSE(fs::exists(dir.path() / "kiosk/error.htm.Ab3xZ9"));
}

TEST(ErrorPage, APageThatCannotBeWrittenIsReported) {
    struct Case {
        const char* name;
        // Captureless lambdas convert to this plain function pointer; each one blocks the page
        // path inside the folder it is given.
        void (*block)(const TempDir& data);
    };
    // A non-empty folder at error.htm cannot be replaced by a file, and a plain file named kiosk
    // stops the folder from being created.
    const Case cases[] = {
        {"a folder named error.htm",
         [](const TempDir& data) { fs::create_directories(data.path() / "kiosk/error.htm/x"); }},
        {"a file where the folder belongs",
         [](const TempDir& data) { data.Write("kiosk", "not a folder"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new TempDir for each case keeps one case's blocking entry from reaching the next.
        TempDir dir;
        c.block(dir);
        const ErrorPage page(dir.path().string());
        const FileStatus written = page.Write();
        ASSERT_FALSE(written.ok());
        // The failure must equal the FileError built from the save action, the page path and the
        // CheckDisk hint, so any change in wording or path fails.
        EXPECT_EQ(written.error(), FileError::Failed("保存文件", page.Path(), CheckDisk));
    }
}

} // namespace
} // namespace pageloom
