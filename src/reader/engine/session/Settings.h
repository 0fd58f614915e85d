// Every value the reader keeps between runs, loaded at start (Init_Var) and written back
// at close (SaveSettings). Between the two the settings live only here.
#pragma once

#include "core/settings/Registry.h"
#include "reader/engine/text/ProcessingSwitches.h"

#include <array>
#include <functional>
#include <string>

namespace pageloom {

// A font as stored: eight values under a prefix ("页码字体", "页面字体").
struct FontSetting {
    std::string name = "宋体";
    int size = 12;     // points
    int color = 0;     // Windows colour value 0x00BBGGRR
    int charset = 134; // GB2312
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
};

// One of the four daily reminders.
struct AlarmSetting {
    bool enabled = false;
    int secondOfDay = 0; // stored as "HH:MM:SS"
    std::string text;
};

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Settings {
    // Window ("窗口左位置" ...).
    Bounds window{100, 50, 596, 380};
    bool WindowMove = true;       // "窗口移动"
    bool WindowResize = true;     // "窗口改变大小"
    bool PageClickMove = true;    // "点击页面移动"
    bool PageClickTurn = true;    // "点击页面翻页"
    bool MaxShow = false;         // "最大化显示"
    bool AutoPageMove = false;    // "自动翻页"
    int AutoPageMoveTime = 0;     // "自动翻页时间", seconds
    ProcessingSwitches switches;  // the six processing switches and the automatic direction
    int UnderLineColor = 255;     // "下划线颜色"
    int UnderLineDistance = 0;    // "下划线距离"
    int UnderLineWidth = 1;       // "下划线宽度"
    std::string Ye1Prefix = "第"; // "页码1前缀"
    std::string Ye1Suffix = "页";
    std::string Ye1Position = "12";
    bool Ye1ShowTotal = false;
    std::string Ye2Prefix = "第";
    std::string Ye2Suffix = "页";
    std::string Ye2Position = "32";
    bool Ye2ShowTotal = false;
    bool BackPicture = false;       // "背景图片"
    std::string BackPictureFile;    // "背景图片文件"
    bool LabelPicture = false;      // "书签图片"
    std::string LabelPictureFile;   // "书签图片文件"
    bool ShowTime = false;          // "显示时间"
    bool FlatButtons = false;       // "浮动式按钮"
    bool ShowControlButtons = true; // "显示界面控制按钮"
    bool ChangeNewOrder = false;    // "改变最新文件顺序"
    bool OpenLastFile = true;       // "打开上次关闭时候的文件"
    bool ClearLabelInfo = false;    // "清除书签信息"
    bool ClearNewFiles = true;      // "清除最新文件"
    bool ShowYe = true;             // "页码显示"

    FontSetting YeFont;   // page numbers
    FontSetting PageFont; // page text
    std::array<AlarmSetting, 4> alarms;

    std::string AppDir;         // the current folder at start
    std::string ArchiveTempDir; // the archive temp folder
    std::string LastFileName;   // where the previous run stopped reading
    int LastFileIndex = 0;
    int LastFilePage = 0;
};

// What close hands over besides the settings: the window and the document on show.
struct ClosingState {
    Bounds window; // current bounds
    bool maximized = false;
    Bounds NormalBounds;     // bounds before maximising
    std::string CurFileName; // empty for the readme, "剪贴板" for the clipboard
    int recentPosition = -1;
    int CurYe = 0;
};

// What start-up hands over before the settings are read.
struct StartEnvironment {
    std::string appDir;
    std::string archiveTempDir;
    // Registers the reader for its file types; failures are its own business.
    std::function<void()> registerFileTypes;
};

// The start-up load: file types, version, slot order, first-run defaults, every value.
// (The recent-file list is read by its own class.) An integer outside its range
// (RegistryLayout.h) reads as its default; the store is left as it is.
void Init_Var(Registry& reg, const StartEnvironment& env, Settings& settings);

// The save at close.
void SaveSettings(Registry& reg, const Settings& settings, const ClosingState& closing);

// Makes the next start write the defaults again.
void RequestDefaults(Registry& reg);

// "HH:MM:SS" and back; text that is no time of day reads as midnight.
std::string FormatTimeOfDay(int secondOfDay);
int ParseTimeOfDay(const std::string& text);

} // namespace pageloom
