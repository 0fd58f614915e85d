/*
 * Loads settings from the registry at start and writes them back at close. Most main-key values
 * are listed once in kMainValues, each with a function that gives its variable in a given
 * Settings. That one table serves writing defaults, reading with fallbacks taken from a
 * default-constructed Settings, and saving. Alarms, fonts and the last file use their own keys and
 * helpers. When the main key lacks the registered mark, Init_Var first writes a full set of
 * defaults; RequestDefaults erases that mark, so the next Init_Var starts from defaults again.
 */
#include "core/Settings.h"

#include "core/ChunkStore.h"

#include <cstdio>
#include <variant>

namespace pageloom {
namespace {

// A value of the main key and the variable that holds it.
using VariableRef = std::variant<int*, bool*, std::string*>;
// The pointer type held in the variant picks the int, bool or string register functions. Each
// captureless lambda in the table converts to this function pointer, so every row stays a plain
// constant.
struct MainValue {
    const char* name;
    VariableRef (*variable)(Settings&);
};

// The main key's values in their table order. The first four are the window's.
const MainValue kMainValues[] = {
    {"窗口左位置", [](Settings& s) -> VariableRef { return &s.window.left; }},
    {"窗口上位置", [](Settings& s) -> VariableRef { return &s.window.top; }},
    {"窗口宽度", [](Settings& s) -> VariableRef { return &s.window.width; }},
    {"窗口高度", [](Settings& s) -> VariableRef { return &s.window.height; }},
    {"窗口移动", [](Settings& s) -> VariableRef { return &s.WindowMove; }},
    {"窗口改变大小", [](Settings& s) -> VariableRef { return &s.WindowResize; }},
    {"点击页面移动", [](Settings& s) -> VariableRef { return &s.PageClickMove; }},
    {"点击页面翻页", [](Settings& s) -> VariableRef { return &s.PageClickTurn; }},
    {"最大化显示", [](Settings& s) -> VariableRef { return &s.MaxShow; }},
    {"自动翻页", [](Settings& s) -> VariableRef { return &s.AutoPageMove; }},
    {"自动翻页时间", [](Settings& s) -> VariableRef { return &s.AutoPageMoveTime; }},
    {"处理BIG5码文件标志", [](Settings& s) -> VariableRef { return &s.switches.BIG5; }},
    {"处理GB码文件标志", [](Settings& s) -> VariableRef { return &s.switches.GB; }},
    {"处理HTML文件标志", [](Settings& s) -> VariableRef { return &s.switches.Html; }},
    {"智能分段标志", [](Settings& s) -> VariableRef { return &s.switches.Chap; }},
    {"行距加倍标志", [](Settings& s) -> VariableRef { return &s.switches.HangD; }},
    {"下划线标志", [](Settings& s) -> VariableRef { return &s.switches.UnderLine; }},
    {"下划线颜色", [](Settings& s) -> VariableRef { return &s.UnderLineColor; }},
    {"下划线距离", [](Settings& s) -> VariableRef { return &s.UnderLineDistance; }},
    {"下划线宽度", [](Settings& s) -> VariableRef { return &s.UnderLineWidth; }},
    {"页码1前缀", [](Settings& s) -> VariableRef { return &s.Ye1Prefix; }},
    {"页码1后缀", [](Settings& s) -> VariableRef { return &s.Ye1Suffix; }},
    {"页码1位置", [](Settings& s) -> VariableRef { return &s.Ye1Position; }},
    {"页码1显示总页数", [](Settings& s) -> VariableRef { return &s.Ye1ShowTotal; }},
    {"页码2前缀", [](Settings& s) -> VariableRef { return &s.Ye2Prefix; }},
    {"页码2后缀", [](Settings& s) -> VariableRef { return &s.Ye2Suffix; }},
    {"页码2位置", [](Settings& s) -> VariableRef { return &s.Ye2Position; }},
    {"页码2显示总页数", [](Settings& s) -> VariableRef { return &s.Ye2ShowTotal; }},
    {"背景图片", [](Settings& s) -> VariableRef { return &s.BackPicture; }},
    {"背景图片文件", [](Settings& s) -> VariableRef { return &s.BackPictureFile; }},
    {"书签图片", [](Settings& s) -> VariableRef { return &s.LabelPicture; }},
    {"书签图片文件", [](Settings& s) -> VariableRef { return &s.LabelPictureFile; }},
    {"显示时间", [](Settings& s) -> VariableRef { return &s.ShowTime; }},
    {"浮动式按钮", [](Settings& s) -> VariableRef { return &s.FlatButtons; }},
    {"显示界面控制按钮", [](Settings& s) -> VariableRef { return &s.ShowControlButtons; }},
    {"改变最新文件顺序", [](Settings& s) -> VariableRef { return &s.ChangeNewOrder; }},
    {"打开上次关闭时候的文件", [](Settings& s) -> VariableRef { return &s.OpenLastFile; }},
    {"清除书签信息", [](Settings& s) -> VariableRef { return &s.ClearLabelInfo; }},
    {"清除最新文件", [](Settings& s) -> VariableRef { return &s.ClearNewFiles; }},
    {"自动转换为GB/BIG5码", [](Settings& s) -> VariableRef { return &s.switches.AutoToGB; }},
    {"页码显示", [](Settings& s) -> VariableRef { return &s.ShowYe; }},
};

constexpr char kLastFile[] = "上次关闭文件";
constexpr char kLastFileIndex[] = "上次关闭文件索引";
constexpr char kLastFilePage[] = "上次关闭文件页码";
// Init_Var compares this main-key value with kRegisteredMark to learn whether defaults were ever
// written.
constexpr char kRegistered[] = "注册";
constexpr char kRegisteredMark[] = "Yarrow";
constexpr char kYeFont[] = "页码字体";
constexpr char kPageFont[] = "页面字体";

void WriteValue(Registry& reg, const std::string& name, const VariableRef& variable) {
    // Dispatch is decided at compile time by the pointer type held, so each value is stored with
    // the type of its Settings member.
    std::visit(
        [&](auto* v) {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                WriteRegInt(reg, MainKey, name, *v);
            else if constexpr (std::is_same_v<T, bool>)
                WriteRegBool(reg, MainKey, name, *v);
            else
                WriteRegStr(reg, MainKey, name, *v);
        },
        variable);
}

void ReadValue(Registry& reg, const std::string& name, const VariableRef& variable,
               const VariableRef& fallback) {
    std::visit(
        [&](auto* v) {
            using T = std::remove_pointer_t<decltype(v)>;
            // Both variants come from the same table row applied to two Settings objects, so they
            // hold the same pointer type.
            const T& def = *std::get<T*>(fallback);
            if constexpr (std::is_same_v<T, int>)
                *v = ReadRegInt(reg, MainKey, name, def);
            else if constexpr (std::is_same_v<T, bool>)
                *v = ReadRegBool(reg, MainKey, name, def);
            else
                *v = ReadRegStr(reg, MainKey, name, def);
        },
        variable);
}

// The bare prefix holds the font name, and values named prefix plus a suffix hold the other
// fields, all under FontKey.
void WriteFont(Registry& reg, const std::string& prefix, const FontSetting& f) {
    WriteRegStr(reg, FontKey, prefix, f.name);
    WriteRegInt(reg, FontKey, prefix + "大小", f.size);
    WriteRegInt(reg, FontKey, prefix + "颜色", f.color);
    WriteRegInt(reg, FontKey, prefix + "语系", f.charset);
    WriteRegBool(reg, FontKey, prefix + "粗体", f.bold);
    WriteRegBool(reg, FontKey, prefix + "斜体", f.italic);
    WriteRegBool(reg, FontKey, prefix + "删除线", f.strikeOut);
    WriteRegBool(reg, FontKey, prefix + "下划线", f.underline);
}

FontSetting ReadFont(Registry& reg, const std::string& prefix) {
    // Each missing value falls back to the matching field of a default FontSetting, one field at a
    // time.
    const FontSetting d;
    FontSetting f;
    f.name = ReadRegStr(reg, FontKey, prefix, d.name);
    f.size = ReadRegInt(reg, FontKey, prefix + "大小", d.size);
    f.color = ReadRegInt(reg, FontKey, prefix + "颜色", d.color);
    f.charset = ReadRegInt(reg, FontKey, prefix + "语系", d.charset);
    f.bold = ReadRegBool(reg, FontKey, prefix + "粗体", d.bold);
    f.italic = ReadRegBool(reg, FontKey, prefix + "斜体", d.italic);
    f.strikeOut = ReadRegBool(reg, FontKey, prefix + "删除线", d.strikeOut);
    f.underline = ReadRegBool(reg, FontKey, prefix + "下划线", d.underline);
    return f;
}

void WriteAlarms(Registry& reg, const std::array<AlarmSetting, 4>& alarms) {
    // Value names count from 1 to 4 while the array counts from 0; times are stored as text made
    // by FormatTimeOfDay.
    for (int i = 1; i <= 4; ++i) {
        const AlarmSetting& a = alarms[i - 1];
        const std::string n = std::to_string(i);
        WriteRegBool(reg, AlarmKey, "定时提醒" + n, a.enabled);
        WriteRegStr(reg, AlarmKey, "定时提醒时间" + n, FormatTimeOfDay(a.secondOfDay));
        WriteRegStr(reg, AlarmKey, "显示内容" + n, a.text);
    }
}

void WriteLastFile(Registry& reg, const std::string& name, int index, int page) {
    WriteRegInt(reg, FileKey, kLastFileIndex, index);
    WriteRegStr(reg, FileKey, kLastFile, name);
    WriteRegInt(reg, FileKey, kLastFilePage, page);
}

// The sound values are written only here, never at close. The mark is written last, so if this
// stops partway the mark is still missing and the next Init_Var writes everything again.
void WriteDefaults(Registry& reg) {
    Settings defaults;
    for (const MainValue& value : kMainValues)
        WriteValue(reg, value.name, value.variable(defaults));
    WriteAlarms(reg, defaults.alarms);
    WriteLastFile(reg, defaults.LastFileName, defaults.LastFileIndex, defaults.LastFilePage);
    WriteFont(reg, kYeFont, defaults.YeFont);
    WriteFont(reg, kPageFont, defaults.PageFont);
    WriteRegStr(reg, SoundKey, "背景音乐文件0", "");
    WriteRegBool(reg, SoundKey, "重复播放", false);
    WriteRegStr(reg, MainKey, kRegistered, kRegisteredMark);
}

} // namespace

std::string FormatTimeOfDay(int secondOfDay) {
    char text[16];
    // Hours wrap modulo 24. Example: 3725 gives "01:02:05"; 90000 gives "01:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondOfDay / 3600 % 24,
                  secondOfDay / 60 % 60, secondOfDay % 60);
    return text;
}

int ParseTimeOfDay(const std::string& text) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    // Each field takes at most two digits. A character after the seconds makes four fields and is
    // rejected. "7:05" has two fields and gives 25500; "07:05:30x" gives 0.
    int fields = std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail);
    if (fields == 2)
        s = 0;
    // Malformed or out-of-range text gives 0, the same as midnight.
    if ((fields != 2 && fields != 3) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return 0;
    return h * 3600 + m * 60 + s;
}

void Init_Var(Registry& reg, const StartEnvironment& env, Settings& settings) {
    settings.AppDir = env.appDir;
    settings.ArchiveTempDir = env.archiveTempDir;
    // The file-type hook is optional and, when set, runs at every start.
    if (env.registerFileTypes)
        env.registerFileTypes();
    WriteRegStr(reg, MainKey, "版本", "版本 2.2");
    // A missing first entry means the list order was never stored; positions 0..49 are then seeded
    // with the order 0, 1, 2 and so on.
    if (ReadRegInt(reg, FileKey, "最新文件顺序0", -1) == -1)
        for (int p = 0; p < 50; ++p)
            WriteRegInt(reg, FileKey, "最新文件顺序" + std::to_string(p), p);
    // Any value other than the mark, including a missing one, writes every default first.
    if (ReadRegStr(reg, MainKey, kRegistered, "") != kRegisteredMark)
        WriteDefaults(reg);

    Settings defaults;
    // A fresh Settings gives each value's fallback for values absent from the registry.
    for (const MainValue& value : kMainValues)
        ReadValue(reg, value.name, value.variable(settings), value.variable(defaults));
    for (int i = 1; i <= 4; ++i) {
        AlarmSetting& a = settings.alarms[i - 1];
        const std::string n = std::to_string(i);
        a.enabled = ReadRegBool(reg, AlarmKey, "定时提醒" + n, false);
        // A missing or malformed time reads as 0; alarms default to off with empty text.
        a.secondOfDay = ParseTimeOfDay(ReadRegStr(reg, AlarmKey, "定时提醒时间" + n, ""));
        a.text = ReadRegStr(reg, AlarmKey, "显示内容" + n, "");
    }
    settings.YeFont = ReadFont(reg, kYeFont);
    settings.PageFont = ReadFont(reg, kPageFont);
    settings.LastFileIndex = ReadRegInt(reg, FileKey, kLastFileIndex, 0);
    settings.LastFileName = ReadRegStr(reg, FileKey, kLastFile, "");
    settings.LastFilePage = ReadRegInt(reg, FileKey, kLastFilePage, 0);
}

void SaveSettings(Registry& reg, const Settings& settings, const ClosingState& closing) {
    Settings saved = settings;
    // The copy lets the window bounds change without touching the live settings; a maximized
    // window stores its restored bounds.
    saved.window = closing.maximized ? closing.NormalBounds : closing.window;
    for (const MainValue& value : kMainValues)
        WriteValue(reg, value.name, value.variable(saved));
    WriteAlarms(reg, saved.alarms);
    // The same test as ReaderSession::DocumentNamed. The readme and the clipboard store an empty
    // last file with index -1, and Start skips an empty name.
    const bool document =
        !closing.CurFileName.empty() && closing.CurFileName != ClipboardDocumentName;
    if (document)
        WriteLastFile(reg, closing.CurFileName, closing.recentPosition, closing.CurYe);
    else
        WriteLastFile(reg, "", -1, 0);
    WriteFont(reg, kYeFont, saved.YeFont);
    WriteFont(reg, kPageFont, saved.PageFont);
}

void RequestDefaults(Registry& reg) {
    // Only the mark is cleared: settings in memory stay as they are, and the defaults are written
    // at the next Init_Var.
    WriteRegStr(reg, MainKey, kRegistered, "");
}

} // namespace pageloom
