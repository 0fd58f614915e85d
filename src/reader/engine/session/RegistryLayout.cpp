/*
 * Builds the registry names the header declares. One table ties each MainKey value name to its
 * Settings member and integer range. Small functions append a position, slot or number to a fixed
 * stem. A second table lists the eight font suffixes and ranges, indexed by FontPart. Settings.cpp
 * walks the main table both ways: it reads every value through ReadValue at start and writes it
 * through WriteValue at close and when defaults are written.
 */
#include "reader/engine/session/RegistryLayout.h"

#include "reader/engine/pages/BookLayout.h"

namespace pageloom {
namespace {

// Where the window may lie: a book may stand partly off the screens, but no further away
// than its largest size.
constexpr IntRange WindowPlace{-MaxBookSize, MaxBookSize};
// A Windows colour value 0x00BBGGRR.
constexpr IntRange ColorValue{0, 0xFFFFFF};

// Each row's lambda returns a pointer into whichever Settings it is given, so one row serves the
// live settings and a default-constructed copy alike. The pointer's type picks how the value is
// written and read. Only integer rows use the range; a stored value outside it reads as the
// default.
const MainValue kMainValues[] = {
    {"窗口左位置", [](Settings& s) -> SettingRef { return &s.window.left; }, WindowPlace},
    {"窗口上位置", [](Settings& s) -> SettingRef { return &s.window.top; }, WindowPlace},
    {"窗口宽度",
     [](Settings& s) -> SettingRef { return &s.window.width; },
     {MinBookWidth, MaxBookSize}},
    {"窗口高度",
     [](Settings& s) -> SettingRef { return &s.window.height; },
     {MinBookHeight, MaxBookSize}},
    {"窗口移动", [](Settings& s) -> SettingRef { return &s.WindowMove; }},
    {"窗口改变大小", [](Settings& s) -> SettingRef { return &s.WindowResize; }},
    {"点击页面移动", [](Settings& s) -> SettingRef { return &s.PageClickMove; }},
    {"点击页面翻页", [](Settings& s) -> SettingRef { return &s.PageClickTurn; }},
    {"最大化显示", [](Settings& s) -> SettingRef { return &s.MaxShow; }},
    {"自动翻页", [](Settings& s) -> SettingRef { return &s.AutoPageMove; }},
    // Seconds a spread stays: at most an hour.
    {"自动翻页时间", [](Settings& s) -> SettingRef { return &s.AutoPageMoveTime; }, {0, 3600}},
    {"处理BIG5码文件标志", [](Settings& s) -> SettingRef { return &s.switches.BIG5; }},
    {"处理GB码文件标志", [](Settings& s) -> SettingRef { return &s.switches.GB; }},
    {"按词语转换标志", [](Settings& s) -> SettingRef { return &s.switches.Phrases; }},
    {"处理HTML文件标志", [](Settings& s) -> SettingRef { return &s.switches.Html; }},
    {"智能分段标志", [](Settings& s) -> SettingRef { return &s.switches.Chap; }},
    {"行距加倍标志", [](Settings& s) -> SettingRef { return &s.switches.HangD; }},
    {"下划线标志", [](Settings& s) -> SettingRef { return &s.switches.UnderLine; }},
    {"下划线颜色", [](Settings& s) -> SettingRef { return &s.UnderLineColor; }, ColorValue},
    // Pixels below the line; further, the guide would be off any page.
    {"下划线距离",
     [](Settings& s) -> SettingRef { return &s.UnderLineDistance; },
     {-MaxBookSize, MaxBookSize}},
    // Pixels; 0 draws one, as a Windows pen does.
    {"下划线宽度", [](Settings& s) -> SettingRef { return &s.UnderLineWidth; }, {0, 100}},
    {"页码1前缀", [](Settings& s) -> SettingRef { return &s.Ye1Prefix; }},
    {"页码1后缀", [](Settings& s) -> SettingRef { return &s.Ye1Suffix; }},
    {"页码1位置", [](Settings& s) -> SettingRef { return &s.Ye1Position; }},
    {"页码1显示总页数", [](Settings& s) -> SettingRef { return &s.Ye1ShowTotal; }},
    {"页码2前缀", [](Settings& s) -> SettingRef { return &s.Ye2Prefix; }},
    {"页码2后缀", [](Settings& s) -> SettingRef { return &s.Ye2Suffix; }},
    {"页码2位置", [](Settings& s) -> SettingRef { return &s.Ye2Position; }},
    {"页码2显示总页数", [](Settings& s) -> SettingRef { return &s.Ye2ShowTotal; }},
    {"背景图片", [](Settings& s) -> SettingRef { return &s.BackPicture; }},
    {"背景图片文件", [](Settings& s) -> SettingRef { return &s.BackPictureFile; }},
    {"书签图片", [](Settings& s) -> SettingRef { return &s.LabelPicture; }},
    {"书签图片文件", [](Settings& s) -> SettingRef { return &s.LabelPictureFile; }},
    {"显示时间", [](Settings& s) -> SettingRef { return &s.ShowTime; }},
    {"浮动式按钮", [](Settings& s) -> SettingRef { return &s.FlatButtons; }},
    {"显示界面控制按钮", [](Settings& s) -> SettingRef { return &s.ShowControlButtons; }},
    {"改变最新文件顺序", [](Settings& s) -> SettingRef { return &s.ChangeNewOrder; }},
    {"打开上次关闭时候的文件", [](Settings& s) -> SettingRef { return &s.OpenLastFile; }},
    {"清除书签信息", [](Settings& s) -> SettingRef { return &s.ClearLabelInfo; }},
    {"清除最新文件", [](Settings& s) -> SettingRef { return &s.ClearNewFiles; }},
    {"自动转换为GB/BIG5码", [](Settings& s) -> SettingRef { return &s.switches.AutoToGB; }},
    {"页码显示", [](Settings& s) -> SettingRef { return &s.ShowYe; }},
};

} // namespace

// The table is static, so the span stays valid for the whole run.
std::span<const MainValue> MainValues() {
    return kMainValues;
}

// Named by list position, not slot: the value for position 3 ends in 3 and holds the slot kept
// there. std::to_string writes the number unpadded, so position 12 ends in "12".
std::string RecentOrderValue(int position) {
    return "最新文件顺序" + std::to_string(position);
}

// The path, encoding, chapter and page values are named by slot, so they stay with their file
// while its list position changes. Moving an entry rewrites its order values and path, not its
// other values.
std::string RecentPathValue(int slot) {
    return "最新文件" + std::to_string(slot);
}

std::string RecentEncodingValue(int slot) {
    return "最新文件编码" + std::to_string(slot);
}

std::string RecentChaptersValue(int slot) {
    return "最新文件目录" + std::to_string(slot);
}

std::string RecentPageValue(int slot) {
    return "最新文件页码" + std::to_string(slot);
}

namespace {

// The eight values of a font, in FontPart order.
const struct {
    const char* suffix;
    IntRange range;
} kFontParts[] = {
    {"", {}},
    {"大小", {1, 500}}, // points; 500 gives lines some 670 pixels high
    {"颜色", ColorValue},
    {"语系", {0, 255}}, // a Windows charset is one byte
    {"粗体", {}},
    {"斜体", {}},
    {"删除线", {}},
    {"下划线", {}},
};

} // namespace

// Appends the part's suffix to prefix. Name's suffix is empty, so the font name sits under the
// prefix itself. The cast indexes kFontParts, whose rows must stay in FontPart order.
std::string FontValue(const char* prefix, FontPart part) {
    return prefix + std::string(kFontParts[static_cast<int>(part)].suffix);
}

// The bool parts carry an empty range; ReadFont asks for the range of size, colour and charset
// only.
IntRange FontRange(FontPart part) {
    return kFontParts[static_cast<int>(part)].range;
}

// n is appended as given; WriteAlarms and Init_Var pass 1 to 4.
std::string AlarmEnabledValue(int n) {
    return "定时提醒" + std::to_string(n);
}

std::string AlarmTimeValue(int n) {
    return "定时提醒时间" + std::to_string(n);
}

std::string AlarmTextValue(int n) {
    return "显示内容" + std::to_string(n);
}

// The slot comes first and the entry after: slot 12, entry 5 gives "12书签5".
std::string BookmarkPageValue(int slot, int entry) {
    return std::to_string(slot) + "书签" + std::to_string(entry);
}

std::string BookmarkDescriptionValue(int slot, int entry) {
    return std::to_string(slot) + "书签说明" + std::to_string(entry);
}

std::string MusicFileValue(int index) {
    return "背景音乐文件" + std::to_string(index);
}

} // namespace pageloom
