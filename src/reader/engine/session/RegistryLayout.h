// The reader's tree in the registry, in one place: every key path and value name the reader
// reads or writes. Other files name registry values only through this header.
#pragma once

#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/session/Settings.h"

#include <span>
#include <string>
#include <variant>

namespace pageloom {

// The keys.
inline constexpr char MainKey[] = "Software\\Yarrow\\PageLoom";
inline constexpr char FileKey[] = "Software\\Yarrow\\PageLoom\\File";
inline constexpr char FontKey[] = "Software\\Yarrow\\PageLoom\\Font";
inline constexpr char AlarmKey[] = "Software\\Yarrow\\PageLoom\\Alarm";
inline constexpr char LabelKey[] = "Software\\Yarrow\\PageLoom\\Label";
inline constexpr char SoundKey[] = "Software\\Yarrow\\PageLoom\\Sound";

// The values an integer may take where the reader uses it. A stored value outside reads as
// the default, as text that is no number does; the store keeps it until the next save.
struct IntRange {
    int min = 0;
    int max = 0;
    constexpr bool Contains(int value) const { return value >= min && value <= max; }
};

// MainKey: the values that mirror one setting each, in their table order (the first four
// are the window's bounds), the variable of each and, for an integer, its range.
using SettingRef = std::variant<int*, bool*, std::string*>;
struct MainValue {
    const char* name;
    SettingRef (*variable)(Settings&);
    IntRange range = {}; // integers only
};
std::span<const MainValue> MainValues();

// MainKey: the version written at every start and the mark of a settings tree that holds
// the defaults ("注册" = "Yarrow"; anything else makes the next start write them).
inline constexpr char VersionValue[] = "版本";
inline constexpr char VersionText[] = "版本 2.2";
inline constexpr char RegisteredValue[] = "注册";
inline constexpr char RegisteredMark[] = "Yarrow";

// FileKey: where the previous run stopped reading: the path, its recent position (-1 for
// none, else one of the list's 50) and the left page.
inline constexpr char LastFileValue[] = "上次关闭文件";
inline constexpr char LastFileIndexValue[] = "上次关闭文件索引";
inline constexpr IntRange LastFileIndexRange{-1, 49};
inline constexpr char LastFilePageValue[] = "上次关闭文件页码";
inline constexpr IntRange LastFilePageRange{0, static_cast<int>(MaxFileSize)};
// FileKey: the recent-file list. "最新文件顺序P" holds the storage slot of list position P,
// "最新文件S" the path kept in slot S.
std::string RecentOrderValue(int position);
std::string RecentPathValue(int slot);
// FileKey: "最新文件编码S", the encoding the reader chose for the file of slot S, by its name
// ("auto", "gb18030", "utf-8", "utf-16le", "utf-16be"); none or empty is "auto".
std::string RecentEncodingValue(int slot);
// FileKey: "最新文件目录S", how the reader's table of contents finds the chapters of the file of
// slot S ("auto", a rule set, "sections" or "regex:" and an expression); none or empty is "auto".
std::string RecentChaptersValue(int slot);
// FileKey: "最新文件页码S", the left page the reader last showed of the file of slot S; none,
// empty or outside the range is none kept, and the file opens at page 1.
std::string RecentPageValue(int slot);
inline constexpr IntRange RecentPageRange{1, static_cast<int>(MaxFileSize)};

// FontKey: a font is eight values under a prefix: the name under the prefix itself, then
// "大小", "颜色", "语系", "粗体", "斜体", "删除线", "下划线" after it.
inline constexpr char YeFontPrefix[] = "页码字体";
inline constexpr char PageFontPrefix[] = "页面字体";
enum class FontPart { Name, Size, Color, Charset, Bold, Italic, StrikeOut, Underline };
std::string FontValue(const char* prefix, FontPart part);
// The range of an integer part (size, colour, charset).
IntRange FontRange(FontPart part);

// AlarmKey: reminder n (1..4).
std::string AlarmEnabledValue(int n);
std::string AlarmTimeValue(int n);
std::string AlarmTextValue(int n);

// LabelKey: bookmark `entry` (0..19) of storage slot `slot`: "3书签0" holds the page,
// "3书签说明0" the description.
std::string BookmarkPageValue(int slot, int entry);
std::string BookmarkDescriptionValue(int slot, int entry);

// SoundKey: the music list and its repeat switch.
std::string MusicFileValue(int index);
inline constexpr char RepeatMusicValue[] = "重复播放";

} // namespace pageloom
