/*
 * Builds the kiosk's error page and its style sheet in memory and writes them into the "kiosk"
 * folder below the data folder. The page is assembled from UTF-8 lines, joined with CR LF and
 * converted to GBK in one piece to match its gb2312 declaration, while the style sheet stays
 * ASCII. Write replaces the page every time but writes the style sheet only where no entry of that
 * name exists.
 */
#include "kiosk/engine/ErrorPage.h"

#include "core/files/SmallFile.h"
#include "core/text/Gbk.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace pageloom {
namespace {

// The page's lines. document.selection is the selection of the browsers the page was made for;
// where it is missing the modern one is emptied, so no handler fails.
std::vector<std::string> PageLines() {
    // A std::string, so the + in the list below concatenates; the onselect, oncopy and onmouseup
    // handlers each get it.
    const std::string empty =
        "document.selection ? document.selection.empty() : window.getSelection().removeAllRanges()";
    // 24 entries: the oncontextmenu entry is two adjacent literals that form one string.
    return {
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">",
        "<title>加载中。。。。</title>",
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">",
        "</head>",
        "<body scroll=\"no\" bgcolor=\"#ECE9D8\" leftmargin=\"0\" topmargin=\"0\"",
        "      link=\"#0000FF\" vlink=\"#0000FF\" alink=\"#0000FF\"",
        "      oncontextmenu=\"return false\" ondragstart=\"return false\" "
        "onselectstart=\"return false\" onbeforecopy=\"return false\"",
        "      onselect=\"" + empty + "\"",
        "      oncopy=\"" + empty + "\" onmouseup=\"" + empty + "\">",
        "<div align=\"center\">",
        "<table border=\"1\" width=\"598\" height=\"339\" id=\"table1\">",
        "<tr>",
        "<td>",
        "<p align=\"center\">提示：在线书库加载失败，请检查是否已连接互联网。</p>",
        "<p align=\"center\"></p>",
        "</td>",
        "</tr>",
        "</table>",
        "</div>",
        "</body>",
        "</html>",
    };
}

constexpr char StyleSheet[] =
    R"(/* The kiosk's local pages: calm colours on the window's own grey. */
body {
    margin: 0;
    color: #1F2D3D;
    font-family: "SimSun", "Noto Serif CJK SC", "AR PL UMing CN", serif;
    font-size: 14px;
}
a:link, a:visited, a:active { color: #0000FF; }
#table1 {
    border-collapse: collapse;
    border: 1px solid #A0A090;
    background: #F7F5EE;
}
#table1 td {
    border: none;
    vertical-align: middle;
}
#table1 p {
    margin: 6px 24px;
    line-height: 1.8;
    letter-spacing: 1px;
}
)";

// What a killed write left is cleared first, as the kiosk's folder is the program's own.
FileStatus Write(const std::string& path, std::string_view text) {
    RemoveLeftoversOf(path);
    return WriteSmallFile(path, text);
}

bool Exists(const std::string& path) {
    // With the error-code overload, a lookup that fails for a reason other than absence yields
    // type none, which counts here as existing; a dangling symlink also counts.
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

} // namespace

std::string ErrorPageText() {
    std::string utf8;
    for (const std::string& line : PageLines()) {
        // The separator goes before every line but the first, so the text ends with "</html>" and
        // holds 23 CR LF pairs.
        if (!utf8.empty())
            utf8 += "\r\n";
        utf8 += line;
    }
    return Utf8ToGbk(utf8);
}

std::string StyleSheetText() {
    return StyleSheet;
}

ErrorPage::ErrorPage(const std::string& dataFolder)
    : folder_(dataFolder + "/kiosk"), page_(folder_ + "/error.htm"),
      styleSheet_(folder_ + "/style.css") {}

FileStatus ErrorPage::Write() const {
    std::error_code ec;
    // A failure here is not reported on its own; it surfaces as the page write's error.
    std::filesystem::create_directories(folder_, ec);
    if (FileStatus page = pageloom::Write(page_, ErrorPageText()); !page)
        return page;
    // An existing style sheet, edited or not, is kept; only the page is rewritten.
    if (Exists(styleSheet_))
        return {};
    return pageloom::Write(styleSheet_, StyleSheetText());
}

} // namespace pageloom
