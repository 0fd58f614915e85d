#include "reader/engine/session/RegistryLayout.h"

namespace pageloom {
namespace {

const MainValue kMainValues[] = {
    {"窗口左位置", [](Settings& s) -> SettingRef { return &s.window.left; }},
    {"窗口上位置", [](Settings& s) -> SettingRef { return &s.window.top; }},
    {"窗口宽度", [](Settings& s) -> SettingRef { return &s.window.width; }},
    {"窗口高度", [](Settings& s) -> SettingRef { return &s.window.height; }},
    {"窗口移动", [](Settings& s) -> SettingRef { return &s.WindowMove; }},
    {"窗口改变大小", [](Settings& s) -> SettingRef { return &s.WindowResize; }},
    {"点击页面移动", [](Settings& s) -> SettingRef { return &s.PageClickMove; }},
    {"点击页面翻页", [](Settings& s) -> SettingRef { return &s.PageClickTurn; }},
    {"最大化显示", [](Settings& s) -> SettingRef { return &s.MaxShow; }},
    {"自动翻页", [](Settings& s) -> SettingRef { return &s.AutoPageMove; }},
    {"自动翻页时间", [](Settings& s) -> SettingRef { return &s.AutoPageMoveTime; }},
    {"处理BIG5码文件标志", [](Settings& s) -> SettingRef { return &s.switches.BIG5; }},
    {"处理GB码文件标志", [](Settings& s) -> SettingRef { return &s.switches.GB; }},
    {"处理HTML文件标志", [](Settings& s) -> SettingRef { return &s.switches.Html; }},
    {"智能分段标志", [](Settings& s) -> SettingRef { return &s.switches.Chap; }},
    {"行距加倍标志", [](Settings& s) -> SettingRef { return &s.switches.HangD; }},
    {"下划线标志", [](Settings& s) -> SettingRef { return &s.switches.UnderLine; }},
    {"下划线颜色", [](Settings& s) -> SettingRef { return &s.UnderLineColor; }},
    {"下划线距离", [](Settings& s) -> SettingRef { return &s.UnderLineDistance; }},
    {"下划线宽度", [](Settings& s) -> SettingRef { return &s.UnderLineWidth; }},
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

std::span<const MainValue> MainValues() {
    return kMainValues;
}

std::string RecentOrderValue(int position) {
    return "最新文件顺序" + std::to_string(position);
}

std::string RecentPathValue(int slot) {
    return "最新文件" + std::to_string(slot);
}

std::string FontValue(const char* prefix, FontPart part) {
    static const char* const suffixes[] = {"",     "大小", "颜色",   "语系",
                                           "粗体", "斜体", "删除线", "下划线"};
    return prefix + std::string(suffixes[static_cast<int>(part)]);
}

std::string AlarmEnabledValue(int n) {
    return "定时提醒" + std::to_string(n);
}

std::string AlarmTimeValue(int n) {
    return "定时提醒时间" + std::to_string(n);
}

std::string AlarmTextValue(int n) {
    return "显示内容" + std::to_string(n);
}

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
