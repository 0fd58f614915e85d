/*
 * Moves the reader's settings between Settings and the registry. Init_Var runs at start: it writes
 * the version and seeds the recent-file order when none is stored. If the registered mark is
 * missing, it writes every default; then it reads all values, checking each integer against its
 * range. SaveSettings writes them back at close, along with the window bounds and the document on
 * show. RequestDefaults clears the mark, so the next Init_Var writes defaults over the stored
 * values.
 */
#include "reader/engine/session/Settings.h"

#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/session/RegistryLayout.h"

#include <cstdio>
#include <variant>

namespace pageloom {
namespace {

void WriteValue(Registry& reg, const std::string& name, const SettingRef& variable) {
    std::visit(
        [&](auto* v) {
            using T = std::remove_pointer_t<decltype(v)>;
            // The pointer type held by the variant picks the writer at compile time, one branch
            // per alternative of SettingRef.
            if constexpr (std::is_same_v<T, int>)
                WriteRegInt(reg, MainKey, name, *v);
            else if constexpr (std::is_same_v<T, bool>)
                WriteRegBool(reg, MainKey, name, *v);
            else
                WriteRegStr(reg, MainKey, name, *v);
        },
        variable);
}

// An integer that is no number or lies outside `range` reads as `def`.
int ReadRegIntIn(Registry& reg, const std::string& section, const std::string& name, int def,
                 IntRange range) {
    const int value = ReadRegInt(reg, section, name, def);
    return range.Contains(value) ? value : def;
}

void ReadValue(Registry& reg, const MainValue& value, Settings& settings, Settings& defaults) {
    std::visit(
        [&](auto* v) {
            using T = std::remove_pointer_t<decltype(v)>;
            // The fallback comes from the same row applied to a default-constructed Settings. That
            // row returns the same pointer alternative, so std::get<T*> finds it.
            const T& def = *std::get<T*>(value.variable(defaults));
            const std::string name = value.name;
            if constexpr (std::is_same_v<T, int>)
                *v = ReadRegIntIn(reg, MainKey, name, def, value.range);
            else if constexpr (std::is_same_v<T, bool>)
                *v = ReadRegBool(reg, MainKey, name, def);
            else
                *v = ReadRegStr(reg, MainKey, name, def);
        },
        value.variable(settings));
}

void WriteFont(Registry& reg, const char* prefix, const FontSetting& f) {
    WriteRegStr(reg, FontKey, FontValue(prefix, FontPart::Name), f.name);
    WriteRegInt(reg, FontKey, FontValue(prefix, FontPart::Size), f.size);
    WriteRegInt(reg, FontKey, FontValue(prefix, FontPart::Color), f.color);
    WriteRegInt(reg, FontKey, FontValue(prefix, FontPart::Charset), f.charset);
    WriteRegBool(reg, FontKey, FontValue(prefix, FontPart::Bold), f.bold);
    WriteRegBool(reg, FontKey, FontValue(prefix, FontPart::Italic), f.italic);
    WriteRegBool(reg, FontKey, FontValue(prefix, FontPart::StrikeOut), f.strikeOut);
    WriteRegBool(reg, FontKey, FontValue(prefix, FontPart::Underline), f.underline);
}

FontSetting ReadFont(Registry& reg, const char* prefix) {
    const FontSetting d;
    FontSetting f;
    f.name = ReadRegStr(reg, FontKey, FontValue(prefix, FontPart::Name), d.name);
    auto number = [&](FontPart part, int def) {
        return ReadRegIntIn(reg, FontKey, FontValue(prefix, part), def, FontRange(part));
    };
    f.size = number(FontPart::Size, d.size);
    f.color = number(FontPart::Color, d.color);
    f.charset = number(FontPart::Charset, d.charset);
    f.bold = ReadRegBool(reg, FontKey, FontValue(prefix, FontPart::Bold), d.bold);
    f.italic = ReadRegBool(reg, FontKey, FontValue(prefix, FontPart::Italic), d.italic);
    f.strikeOut = ReadRegBool(reg, FontKey, FontValue(prefix, FontPart::StrikeOut), d.strikeOut);
    f.underline = ReadRegBool(reg, FontKey, FontValue(prefix, FontPart::Underline), d.underline);
    return f;
}

void WriteAlarms(Registry& reg, const std::array<AlarmSetting, 4>& alarms) {
    // Value names count from 1 while the array counts from 0, so alarms[0] is stored as reminder
    // 1.
    for (int i = 1; i <= 4; ++i) {
        const AlarmSetting& a = alarms[i - 1];
        WriteRegBool(reg, AlarmKey, AlarmEnabledValue(i), a.enabled);
        WriteRegStr(reg, AlarmKey, AlarmTimeValue(i), FormatTimeOfDay(a.secondOfDay));
        WriteRegStr(reg, AlarmKey, AlarmTextValue(i), a.text);
    }
}

void WriteLastFile(Registry& reg, const std::string& name, int index, int page) {
    WriteRegInt(reg, FileKey, LastFileIndexValue, index);
    WriteRegStr(reg, FileKey, LastFileValue, name);
    WriteRegInt(reg, FileKey, LastFilePageValue, page);
}

void WriteDefaults(Registry& reg) {
    Settings defaults;
    for (const MainValue& value : MainValues())
        WriteValue(reg, value.name, value.variable(defaults));
    WriteAlarms(reg, defaults.alarms);
    WriteLastFile(reg, defaults.LastFileName, defaults.LastFileIndex, defaults.LastFilePage);
    WriteFont(reg, YeFontPrefix, defaults.YeFont);
    WriteFont(reg, PageFontPrefix, defaults.PageFont);
    WriteRegStr(reg, SoundKey, MusicFileValue(0), "");
    WriteRegBool(reg, SoundKey, RepeatMusicValue, false);
    // The mark is written last, after every default value.
    WriteRegStr(reg, MainKey, RegisteredValue, RegisteredMark);
}

} // namespace

std::string FormatTimeOfDay(int secondOfDay) {
    char text[16];
    // Hours wrap at 24: 3725 gives "01:02:05" and 90000 gives "01:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondOfDay / 3600 % 24,
                  secondOfDay / 60 % 60, secondOfDay % 60);
    return text;
}

int ParseTimeOfDay(const std::string& text) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    // %2d reads at most two digits, and the trailing %c catches any extra character, which makes
    // four fields and a rejection. Example: "07:30" gives two fields and 27000 seconds;
    // "07:30:15x" gives four and 0. Empty text makes sscanf return EOF, also 0, so any bad text
    // reads as midnight.
    int fields = std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail);
    if (fields == 2)
        s = 0;
    if ((fields != 2 && fields != 3) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return 0;
    return h * 3600 + m * 60 + s;
}

void Init_Var(Registry& reg, const StartEnvironment& env, Settings& settings) {
    settings.AppDir = env.appDir;
    settings.ArchiveTempDir = env.archiveTempDir;
    if (env.registerFileTypes)
        env.registerFileTypes();
    WriteRegStr(reg, MainKey, VersionValue, VersionText);
    // A missing order value at position 0 reads as -1 and means no list is stored. The identity
    // order 0..49 is then written, so RecentFiles::Load finds a full permutation.
    if (ReadRegInt(reg, FileKey, RecentOrderValue(0), -1) == -1)
        for (int p = 0; p < 50; ++p)
            WriteRegInt(reg, FileKey, RecentOrderValue(p), p);
    // Any text other than the mark, including none, makes WriteDefaults overwrite the values it
    // covers before they are read below.
    if (ReadRegStr(reg, MainKey, RegisteredValue, "") != RegisteredMark)
        WriteDefaults(reg);

    Settings defaults;
    for (const MainValue& value : MainValues())
        ReadValue(reg, value, settings, defaults);
    for (int i = 1; i <= 4; ++i) {
        AlarmSetting& a = settings.alarms[i - 1];
        a.enabled = ReadRegBool(reg, AlarmKey, AlarmEnabledValue(i), false);
        a.secondOfDay = ParseTimeOfDay(ReadRegStr(reg, AlarmKey, AlarmTimeValue(i), ""));
        a.text = ReadRegStr(reg, AlarmKey, AlarmTextValue(i), "");
    }
    settings.YeFont = ReadFont(reg, YeFontPrefix);
    settings.PageFont = ReadFont(reg, PageFontPrefix);
    // An index outside -1..49 reads as 0, and a page outside its range reads as 0.
    settings.LastFileIndex = ReadRegIntIn(reg, FileKey, LastFileIndexValue, 0, LastFileIndexRange);
    settings.LastFileName = ReadRegStr(reg, FileKey, LastFileValue, "");
    settings.LastFilePage = ReadRegIntIn(reg, FileKey, LastFilePageValue, 0, LastFilePageRange);
}

void SaveSettings(Registry& reg, const Settings& settings, const ClosingState& closing) {
    Settings saved = settings;
    // The copy lets the window bounds be replaced without touching the caller's settings. When
    // maximized, the normal bounds are stored, so the next start opens at the unmaximized size.
    saved.window = closing.maximized ? closing.NormalBounds : closing.window;
    for (const MainValue& value : MainValues())
        WriteValue(reg, value.name, value.variable(saved));
    WriteAlarms(reg, saved.alarms);
    // An empty name and the clipboard document are not kept as the last file. Both store an empty
    // name, index -1 and page 0 instead.
    const bool document =
        !closing.CurFileName.empty() && closing.CurFileName != ClipboardDocumentName;
    if (document)
        WriteLastFile(reg, closing.CurFileName, closing.recentPosition, closing.CurYe);
    else
        WriteLastFile(reg, "", -1, 0);
    WriteFont(reg, YeFontPrefix, saved.YeFont);
    WriteFont(reg, PageFontPrefix, saved.PageFont);
}

void RequestDefaults(Registry& reg) {
    WriteRegStr(reg, MainKey, RegisteredValue, "");
}

} // namespace pageloom
