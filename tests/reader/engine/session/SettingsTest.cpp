/*
 * Tests how session settings move between a Registry and a Settings object: Init_Var reads each
 * value at start-up and writes defaults when the store is empty, SaveSettings writes them back at
 * close, and RequestDefaults makes the next start-up reset them. Most tests call Start once to
 * fill a MemoryRegistry, overwrite raw text with Write, then call Start again so start-up parses
 * that text. IntegerSetting finds an integer field by the same key and value name the store uses.
 * It searches the MainValues table, the font value names and the two last-file values.
 * UnwritableRegistry loses every write, so start-up and save run with nothing stored.
 */
#include "reader/engine/session/Settings.h"

#include "reader/engine/session/RegistryLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

namespace pageloom {
namespace {

// A registry on a medium that takes nothing: every write is lost, every read is missing.
class UnwritableRegistry : public Registry {
public:
    std::optional<std::string> Read(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void Write(const std::string&, const std::string&, const std::string&) override {}
    void EraseKey(const std::string&) override {}
};

// Runs a full start-up with a null third argument, so no registration callback runs; calling it
// twice on one registry makes the second call read what the first one wrote.
Settings Start(Registry& reg) {
    Settings settings;
    Init_Var(reg, {"/app", "/tmp/private/~YarrowZip", nullptr}, settings);
    return settings;
}

// The "<missing>" fallback lets a test tell an absent value apart from one stored as an empty
// string.
std::string Value(MemoryRegistry& reg, const std::string& key, const std::string& name) {
    return reg.Read(key, name).value_or("<missing>");
}

TEST(Settings, FirstStartWritesEveryDefault) {
    MemoryRegistry reg;
    bool registered = false;
    Settings settings;
    // The lambda is the third init argument, and this test expects a first start-up on an empty
    // store to call it.
    Init_Var(reg, {"/app", "/tmp/z", [&] { registered = true; }}, settings);
    EXPECT_TRUE(registered);
    EXPECT_EQ(settings.AppDir, "/app");
    EXPECT_EQ(settings.ArchiveTempDir, "/tmp/z");

    const std::pair<const char*, const char*> main[] = {
        {"版本", "版本 2.2"},        {"注册", "Yarrow"},           {"窗口左位置", "100"},
        {"窗口上位置", "50"},        {"窗口宽度", "596"},          {"窗口高度", "380"},
        {"窗口移动", "1"},           {"最大化显示", "0"},          {"自动翻页时间", "0"},
        {"下划线颜色", "255"},       {"下划线宽度", "1"},          {"页码1前缀", "第"},
        {"页码1后缀", "页"},         {"页码1位置", "12"},          {"页码2位置", "32"},
        {"背景图片文件", ""},        {"显示界面控制按钮", "1"},    {"打开上次关闭时候的文件", "1"},
        {"清除最新文件", "1"},       {"自动转换为GB/BIG5码", "1"}, {"页码显示", "1"},
        {"处理BIG5码文件标志", "0"}, {"按词语转换标志", "0"},
    };
    for (auto [name, value] : main)
        EXPECT_EQ(Value(reg, MainKey, name), value) << name;
    EXPECT_EQ(reg.Keys().at(MainKey).size(), 44u); // 42 values, "版本" and "注册"
    // Each of the 50 recent-file order values starts as its own index, from "最新文件顺序0" = "0" up to
    // "最新文件顺序49" = "49".
    for (int p = 0; p < 50; ++p)
        EXPECT_EQ(Value(reg, FileKey, "最新文件顺序" + std::to_string(p)), std::to_string(p));
    EXPECT_EQ(Value(reg, FileKey, "上次关闭文件"), "");
    EXPECT_EQ(Value(reg, FileKey, "上次关闭文件索引"), "0");
    EXPECT_EQ(Value(reg, FontKey, "页面字体"), "宋体");
    EXPECT_EQ(Value(reg, FontKey, "页码字体语系"), "134");
    EXPECT_EQ(Value(reg, AlarmKey, "定时提醒时间4"), "00:00:00");
    EXPECT_EQ(Value(reg, SoundKey, "背景音乐文件0"), "");
    EXPECT_EQ(Value(reg, SoundKey, "重复播放"), "0");
    // First start-up writes no label key at all; it stays absent until something else creates it.
    EXPECT_FALSE(reg.Keys().contains(LabelKey));
    EXPECT_EQ(settings.window.width, 596);
    EXPECT_EQ(settings.PageFont.size, 12);
}

TEST(Settings, TextThatIsNoNumberReadsAsTheDefault) {
    MemoryRegistry reg;
    Start(reg);
    reg.Write(MainKey, "窗口宽度", "abc");
    // "12x" is rejected as a whole rather than read as 12, so the height stays at its default of
    // 380.
    reg.Write(MainKey, "窗口高度", "12x");
    // "yes" is no number, so WindowMove takes its default of 1, which reads as true.
    reg.Write(MainKey, "窗口移动", "yes");
    reg.Write(MainKey, "最大化显示", "-3"); // any non-zero number is true
    // Hour 25 makes the whole time invalid, so the alarm reads as second 0.
    reg.Write(AlarmKey, "定时提醒时间1", "25:00:00");
    reg.Write(AlarmKey, "定时提醒时间2", "7:05:09");
    Settings settings = Start(reg);
    EXPECT_EQ(settings.window.width, 596);
    EXPECT_EQ(settings.window.height, 380);
    EXPECT_TRUE(settings.WindowMove);
    EXPECT_TRUE(settings.MaxShow);
    // Alarm values are numbered from 1 and the array from 0, so "定时提醒时间1" lands in alarms[0].
    EXPECT_EQ(settings.alarms[0].secondOfDay, 0);
    // A one-digit hour is accepted: 7*3600 + 5*60 + 9 = 25509.
    EXPECT_EQ(settings.alarms[1].secondOfDay, 7 * 3600 + 5 * 60 + 9);
}

// The integer a test names by its key and value name, as start-up read it.
int IntegerSetting(const Settings& read, const std::string& key, const std::string& name) {
    // The copy is needed because value.variable takes a non-const Settings and returns pointers
    // into it.
    Settings settings = read;
    if (key == MainKey) {
        for (const MainValue& value : MainValues())
            if (value.name == name)
                return *std::get<int*>(value.variable(settings));
    } else if (key == FontKey) {
        // Font value names are built from a prefix and a part, so the search tries every prefix
        // and part pair against the name.
        for (auto [prefix, font] : {std::pair{YeFontPrefix, &settings.YeFont},
                                    std::pair{PageFontPrefix, &settings.PageFont}})
            for (auto [part, variable] :
                 {std::pair{FontPart::Size, &font->size}, std::pair{FontPart::Color, &font->color},
                  std::pair{FontPart::Charset, &font->charset}})
                if (FontValue(prefix, part) == name)
                    return *variable;
    } else if (key == FileKey && name == LastFileIndexValue) {
        return settings.LastFileIndex;
    } else if (key == FileKey && name == LastFilePageValue) {
        return settings.LastFilePage;
    }
    // Reaching this line means the test named a value that is not an integer, so the test fails
    // rather than comparing against 0.
    ADD_FAILURE() << "no integer " << name;
    return 0;
}

TEST(Settings, EveryIntegerHasARangeHoldingItsDefault) {
    Settings defaults;
    int integers = 0;
    for (const MainValue& value : MainValues()) {
        const SettingRef variable = value.variable(defaults);
        // Only entries whose SettingRef holds an int* count; string and bool entries are skipped.
        if (int* const* v = std::get_if<int*>(&variable)) {
            ++integers;
            EXPECT_LT(value.range.min, value.range.max) << value.name;
            EXPECT_TRUE(value.range.Contains(**v)) << value.name;
        }
    }
    // Exactly 8 of the main values are integers; adding or removing one needs this count changed.
    EXPECT_EQ(integers, 8);
    const FontSetting font;
    EXPECT_TRUE(FontRange(FontPart::Size).Contains(font.size));
    EXPECT_TRUE(FontRange(FontPart::Color).Contains(font.color));
    EXPECT_TRUE(FontRange(FontPart::Charset).Contains(font.charset));
    EXPECT_TRUE(LastFileIndexRange.Contains(defaults.LastFileIndex));
    EXPECT_TRUE(LastFilePageRange.Contains(defaults.LastFilePage));
}

// A value outside its range would overflow the layout and painting sums or paginate pages of
// millions of lines: it reads as the default, and the store keeps it until the next save.
TEST(Settings, IntegersOutsideTheirRangeReadAsTheirDefault) {
    // The 32-bit extremes check that parsing rejects them by range rather than letting them wrap
    // or overflow later sums.
    const std::string Max = "2147483647", Min = "-2147483648";
    const struct {
        const char* key;
        std::string name;
        std::string text;
        std::optional<int> read; // nothing: the default
    } cases[] = {
        {MainKey, "窗口高度", "2000000000", {}},
        {MainKey, "窗口高度", Max, {}},
        {MainKey, "窗口高度", Min, {}},
        {MainKey, "窗口高度", "-1", {}},
        {MainKey, "窗口高度", "0", {}},
        {MainKey, "窗口高度", "78", {}},
        {MainKey, "窗口高度", "16385", {}},
        {MainKey, "窗口高度", "79", 79},
        {MainKey, "窗口高度", "16384", 16384},
        {MainKey, "窗口宽度", Max, {}},
        {MainKey, "窗口宽度", "0", {}},
        {MainKey, "窗口宽度", "125", {}},
        {MainKey, "窗口宽度", "126", 126},
        {MainKey, "窗口宽度", "1920", 1920},
        {MainKey, "窗口左位置", Min, {}},
        {MainKey, "窗口左位置", "-200", -200},
        {MainKey, "窗口上位置", Max, {}},
        {MainKey, "下划线距离", Max, {}},
        {MainKey, "下划线距离", Min, {}},
        {MainKey, "下划线距离", "16385", {}},
        {MainKey, "下划线距离", "-16384", -16384},
        {MainKey, "下划线距离", "-3", -3},
        {MainKey, "下划线宽度", "-1", {}},
        {MainKey, "下划线宽度", Max, {}},
        {MainKey, "下划线宽度", "0", 0},
        {MainKey, "下划线宽度", "5", 5},
        {MainKey, "下划线颜色", "-1", {}},
        {MainKey, "下划线颜色", "16777216", {}},
        {MainKey, "下划线颜色", "16777215", 0xFFFFFF},
        {MainKey, "自动翻页时间", "-1", {}},
        {MainKey, "自动翻页时间", Max, {}},
        {MainKey, "自动翻页时间", "3600", 3600},
        {FontKey, "页面字体大小", "0", {}},
        {FontKey, "页面字体大小", "-12", {}},
        {FontKey, "页面字体大小", Max, {}},
        {FontKey, "页面字体大小", "72", 72},
        {FontKey, "页码字体大小", "501", {}},
        {FontKey, "页码字体颜色", "-1", {}},
        {FontKey, "页码字体颜色", "16777216", {}},
        {FontKey, "页面字体语系", "256", {}},
        {FontKey, "页面字体语系", "136", 136},
        {FileKey, "上次关闭文件页码", "-1", {}},
        {FileKey, "上次关闭文件页码", Max, {}},
        {FileKey, "上次关闭文件页码", "4001", 4001},
        {FileKey, "上次关闭文件索引", "-2", {}},
        {FileKey, "上次关闭文件索引", "50", {}},
        {FileKey, "上次关闭文件索引", "-1", -1},
    };
    const Settings defaults;
    // Each case uses a fresh registry, so one case's out-of-range text cannot affect the next
    // case.
    for (const auto& c : cases) {
        MemoryRegistry reg;
        Start(reg);
        reg.Write(c.key, c.name, c.text);
        const Settings settings = Start(reg);
        // The expected value comes from a default-constructed Settings whenever read is empty. For
        // example, height "78" reads as 380, while "79" reads as 79, so the height bounds 79 and
        // 16384 are both inclusive.
        EXPECT_EQ(IntegerSetting(settings, c.key, c.name),
                  c.read.value_or(IntegerSetting(defaults, c.key, c.name)))
            << c.name << " = " << c.text;
        // Start-up must not write a corrected value back; the bad text stays stored until the next
        // save.
        EXPECT_EQ(Value(reg, c.key, c.name), c.text) << "reading rewrote " << c.name;
    }
}

TEST(Settings, CloseAndRestartKeepsEverything) {
    MemoryRegistry reg;
    Settings settings = Start(reg);
    settings.Ye1Prefix = "P.";
    settings.Ye2Prefix = "第 ";
    settings.switches.BIG5 = true;
    settings.switches.AutoToGB = false;
    settings.switches.Phrases = true;
    settings.PageFont = {"AR PL UMing CN", 14, 0x336699, 134, true, false, true, false};
    settings.alarms[2] = {true, 22 * 3600 + 30 * 60, "该睡了"};
    settings.MaxShow = true;
    // The third argument carries the current bounds, the maximised flag, the bounds from before
    // maximisation, the open file's name, its list index and its page.
    SaveSettings(reg, settings,
                 {{0, 0, 1920, 1080}, true, {40, 30, 700, 480}, "/books/a.txt", 3, 41});

    Settings again = Start(reg);
    EXPECT_EQ(again.Ye1Prefix, "P.");
    EXPECT_EQ(again.Ye2Prefix, "第 ");
    EXPECT_TRUE(again.switches.BIG5);
    EXPECT_FALSE(again.switches.AutoToGB);
    EXPECT_TRUE(again.switches.Phrases);
    EXPECT_EQ(Value(reg, MainKey, "按词语转换标志"), "1");
    EXPECT_EQ(again.PageFont.name, "AR PL UMing CN");
    EXPECT_EQ(again.PageFont.color, 0x336699);
    EXPECT_TRUE(again.PageFont.bold && again.PageFont.strikeOut);
    // alarms[2] is saved as the third alarm value, and 22*3600 + 30*60 is written back as
    // "22:30:00".
    EXPECT_EQ(Value(reg, AlarmKey, "定时提醒时间3"), "22:30:00");
    EXPECT_EQ(again.alarms[2].text, "该睡了");
    // Maximised: the bounds from before the maximisation are kept.
    EXPECT_TRUE(again.MaxShow);
    EXPECT_EQ(again.window.left, 40);
    EXPECT_EQ(again.window.width, 700);
    EXPECT_EQ(again.LastFileName, "/books/a.txt");
    EXPECT_EQ(again.LastFileIndex, 3);
    EXPECT_EQ(again.LastFilePage, 41);
}

TEST(Settings, ReadmeOrClipboardAtCloseForgetsTheDocument) {
    // An empty name and the clipboard name are both saved as no document, with index -1 and page
    // 0. The window bounds are still saved.
    for (const char* name : {"", "剪贴板"}) {
        MemoryRegistry reg;
        Settings settings = Start(reg);
        SaveSettings(reg, settings, {{1, 2, 300, 200}, false, {}, name, 4, 9});
        EXPECT_EQ(Value(reg, FileKey, "上次关闭文件"), "");
        EXPECT_EQ(Value(reg, FileKey, "上次关闭文件索引"), "-1");
        EXPECT_EQ(Value(reg, FileKey, "上次关闭文件页码"), "0");
        EXPECT_EQ(Value(reg, MainKey, "窗口宽度"), "300");
    }
}

TEST(Settings, RestoreDefaultsTakesEffectAtTheNextStartAndKeepsTheList) {
    MemoryRegistry reg;
    Settings settings = Start(reg);
    reg.Write(FileKey, "最新文件0", "/books/a.txt");
    reg.Write(FileKey, "最新文件顺序0", "7");
    settings.Ye1Prefix = "P.";
    // RequestDefaults only marks the store, so the SaveSettings after it still writes "P." and the
    // reset happens at the next Start.
    RequestDefaults(reg);
    SaveSettings(reg, settings, {{1, 2, 300, 200}, false, {}, "", -1, 0});
    EXPECT_EQ(Value(reg, MainKey, "页码1前缀"), "P.");

    Settings again = Start(reg);
    EXPECT_EQ(again.Ye1Prefix, "第");
    EXPECT_EQ(again.window.width, 596);
    // The reset leaves the "注册" value and the recent-file entries and their order untouched, and
    // resets only the values start-up reads.
    EXPECT_EQ(Value(reg, MainKey, "注册"), "Yarrow");
    EXPECT_EQ(Value(reg, FileKey, "最新文件0"), "/books/a.txt");
    EXPECT_EQ(Value(reg, FileKey, "最新文件顺序0"), "7");
}

TEST(Settings, AStoreThatTakesNothingGivesDefaultsAndNothingStops) {
    UnwritableRegistry reg;
    Settings settings = Start(reg);
    EXPECT_EQ(settings.window.width, 596);
    // Every Read returns nothing, so each field falls back to its default. Ye2Position is text, so
    // its default is "32" rather than a number.
    EXPECT_EQ(settings.Ye2Position, "32");
    EXPECT_TRUE(settings.OpenLastFile);
    // Saving to a store that drops every write must simply return; the test passes if nothing
    // throws or stops.
    SaveSettings(reg, settings, {{1, 2, 300, 200}, false, {}, "/a.txt", 0, 5});
}

TEST(Settings, TimeOfDayText) {
    EXPECT_EQ(FormatTimeOfDay(0), "00:00:00");
    EXPECT_EQ(FormatTimeOfDay(23 * 3600 + 59 * 60 + 58), "23:59:58");
    // Every malformed or out-of-range time gives 0, the same value as midnight, so a caller cannot
    // tell the two apart.
    for (const char* bad : {"", "abc", "24:00:00", "12:60:00", "1:2:3:4", "12:00:00 PM"})
        EXPECT_EQ(ParseTimeOfDay(bad), 0) << bad;
    // Two fields are accepted, with the seconds taken as 0: 8*3600 + 30*60 = 30600.
    EXPECT_EQ(ParseTimeOfDay("08:30"), 8 * 3600 + 30 * 60);
}

} // namespace
} // namespace pageloom
