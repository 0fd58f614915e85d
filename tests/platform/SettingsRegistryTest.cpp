/*
 * Tests SettingsRegistry, a store of named text values under backslash-separated keys, kept in a
 * registry export file. A store is made on a file path; Write, EraseKey and Update change it, Read
 * gives a value or nullopt, and Sync pushes pending changes out. Most tests write through one
 * store and check the result through a second store opened on the same file, which sees only what
 * reached the disk. The groups cover the file's exact text, values coming back unchanged, damaged
 * files, unusable locations, failed writes, and two processes writing one file at once.
 */
#include "platform/SettingsRegistry.h"

#include "FileSizeLimit.h"
#include "ReaderKeys.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace pageloom {
namespace {

using namespace testkeys;

namespace fs = std::filesystem;

// Every file the store writes starts with this header and a blank line; the random-bytes test
// checks that it comes back after damaged files are rewritten.
constexpr char kExportHeader[] = "Windows Registry Editor Version 5.00\n\n";

// One value to write or look up: its key path, its name within that key (empty for the key's
// default, written as @), and its text.
struct Entry {
    std::string section;
    std::string name;
    std::string value;
};

// A fresh look at what is on disk: a second store on the same file, as another reader.
std::unique_ptr<SettingsRegistry> Reopen(const std::string& path) {
    // A new store reads the file as it is constructed, so it sees only what the first store has
    // already written out.
    return std::make_unique<SettingsRegistry>(path);
}

std::string FileIn(const TempDir& dir, const std::string& name = "registry.reg") {
    return (dir.path() / name).string();
}

// --- the file --------------------------------------------------------------------------------

TEST(SettingsRegistryFile, IsARegistryExportAPersonCanRead) {
    TempDir dir;
    const std::string path = FileIn(dir);
    {
        // The store is destroyed at the end of the block, so everything it holds is on disk before
        // the bytes are compared.
        SettingsRegistry reg(path);
        reg.Write("Software\\Yarrow\\PageLoom 2", "x", "1");
        reg.Write(LabelKey, "0书签说明0", "他说\"好\" C:\\书\\");
        reg.Write(FileKey, "最新文件0", "/home/u/小说/a b.txt");
        reg.Write(FileKey, "上次关闭文件", "");
        reg.Write(MainKey, "自动转换为GB/BIG5码", "1");
        reg.Write(MainKey, "窗口宽度", "596");
        reg.Write(MainKey, "", "默认");
    }
    // The expected text shows the format: each key under HKEY_LOCAL_MACHINE followed by its own
    // subkeys before a sibling such as PageLoom 2, the default value first as @, names in sorted
    // order, quotes and backslashes escaped by a backslash, and a blank line after each key.
    EXPECT_EQ(ReadFileBytes(path), std::string(kExportHeader) +
                                       "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom]\n"
                                       "@=\"默认\"\n"
                                       "\"窗口宽度\"=\"596\"\n"
                                       "\"自动转换为GB/BIG5码\"=\"1\"\n"
                                       "\n"
                                       "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\File]\n"
                                       "\"上次关闭文件\"=\"\"\n"
                                       "\"最新文件0\"=\"/home/u/小说/a b.txt\"\n"
                                       "\n"
                                       "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\Label]\n"
                                       "\"0书签说明0\"=\"他说\\\"好\\\" C:\\\\书\\\\\"\n"
                                       "\n"
                                       "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom 2]\n"
                                       "\"x\"=\"1\"\n"
                                       "\n");
}

TEST(SettingsRegistryFile, EachWriteReachesTheDiskAtOnce) {
    TempDir dir;
    const std::string path = FileIn(dir);
    SettingsRegistry reg(path);
    reg.Write(FileKey, "最新文件0", "/书/a.txt");
    // With no event loop to defer to, Write and EraseKey reach the file before they return, so a
    // second store sees each at once.
    EXPECT_EQ(Reopen(path)->Read(FileKey, "最新文件0"), "/书/a.txt");
    reg.EraseKey(FileKey);
    EXPECT_EQ(Reopen(path)->Read(FileKey, "最新文件0"), std::nullopt);
}

// Every start writes the same values again; only a change of the text reaches the disk.
TEST(SettingsRegistryFile, ChangesThatLeaveTheTextAsItIsWriteNothing) {
    TempDir dir;
    const std::string path = FileIn(dir);
    // Whether the file was rewritten shows in its inode or its modification time, so the pair is
    // compared as a whole.
    auto written = [&] {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0);
        return std::pair(info.st_ino, fs::last_write_time(path));
    };
    // Moving the time two hours back makes a rewrite show as a new time even when it comes within
    // the clock's resolution of the earlier write.
    auto makeOld = [&] {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
    };
    {
        SettingsRegistry reg(path);
        reg.Write(MainKey, "版本", "版本 2.2");
        reg.Write(FileKey, "最新文件0", "/书/a.txt");
    }
    makeOld();
    const auto before = written();

    SettingsRegistry reg(path);
    // Writing an equal value, a change undone within one Update, and erasing a key that does not
    // exist all leave the text as it was, so none of them may touch the file.
    reg.Write(MainKey, "版本", "版本 2.2");
    reg.Update([&] {
        reg.Write(FileKey, "最新文件0", "/书/b.txt");
        reg.Write(FileKey, "最新文件0", "/书/a.txt");
    });
    reg.EraseKey("Software\\Yarrow\\PageLoom\\Nothing");
    EXPECT_EQ(written(), before);

    // Written by another reader meanwhile: the same values are then a change.
    Reopen(path)->Write(FileKey, "最新文件0", "/书/c.txt");
    makeOld();
    const auto other = written();
    // This store already holds a.txt, but the file now says c.txt; writing a.txt must still reach
    // the disk, so the value it ends up with is the one just written.
    reg.Write(FileKey, "最新文件0", "/书/a.txt");
    EXPECT_NE(written(), other);
    EXPECT_EQ(Reopen(path)->Read(FileKey, "最新文件0"), "/书/a.txt");
}

TEST(SettingsRegistryFile, InAnApplicationACommandsChangesAreWrittenTogether) {
    // QCoreApplication keeps references to argc and argv for its whole life, so they are static;
    // an instance is made only if none exists yet, and is destroyed at the end of the test.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    TempDir dir;
    const std::string path = FileIn(dir);
    {
        SettingsRegistry reg(path);
        for (int i = 0; i < 50; ++i)
            reg.Write(FileKey, "最新文件" + std::to_string(i), "/书/" + std::to_string(i));
        EXPECT_FALSE(fs::exists(path)); // not one file write for each value
        // One pass of the event loop runs the deferred write, which stores all fifty values.
        QCoreApplication::processEvents();
        ASSERT_TRUE(fs::exists(path));
        auto written = Reopen(path);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(written->Read(FileKey, "最新文件" + std::to_string(i)),
                      "/书/" + std::to_string(i));

        // These two changes stay pending, since no events are processed before the store is
        // destroyed.
        reg.EraseKey(FileKey);
        reg.Write(MainKey, "注册", "Yarrow");
    } // the loop never ran again: closing writes what is pending
    auto closed = Reopen(path);
    EXPECT_EQ(closed->Read(FileKey, "最新文件0"), std::nullopt);
    EXPECT_EQ(closed->Read(MainKey, "注册"), "Yarrow");
}

// --- values ------------------------------------------------------------------------------------

TEST(SettingsRegistryValues, EveryNameAndTextComesBackExactlyAfterARestart) {
    // Names and values hold what the file format must escape or could take for its own syntax:
    // quotes, backslashes, slashes, @, blanks, an empty name and an empty key, private-use
    // characters, and a value with line ends and a whole key line inside it.
    const std::vector<Entry> entries = {
        {MainKey, "窗口宽度", "596"},
        {MainKey, "自动转换为GB/BIG5码", "1"},
        {MainKey, "GB/BIG5", ""},
        {MainKey, "", "the key's default value"},
        {MainKey, "a\\b", "backslash in the name"},
        {MainKey, "/", "a lone slash"},
        {MainKey, "//a//", "doubled slashes"},
        {MainKey, "@", "a name that is an at sign"},
        {MainKey, " 前后 空格 ", "  blanks around  "},
        {MainKey, "0", "-1"},
        {MainKey, "\"q\"", "say \"hi\" \\ C:\\dir\\"},
        {MainKey, "\uE000", "private-use characters"},
        {MainKey, "\uE03D", "stand for nothing special"},
        {MainKey, "\uE000\uE02F\uE03D\uE05C/\\", "in any mix"},
        {MainKey, "File", "a value named like a subkey"},
        {FileKey, "最新文件0", "/home/u/小说/a b.txt"},
        {FileKey, "最新文件1", "line one\nline two\r\n\"x\"=\"y\"\n[HKEY_LOCAL_MACHINE\\Evil]\n"},
        {"Software\\Yarrow\\PageLoom\\a/b", "v", "slash in a key name"},
        {"", "at the root", "root value"},
    };
    TempDir dir;
    const std::string path = FileIn(dir);
    {
        SettingsRegistry reg(path);
        for (const Entry& e : entries)
            reg.Write(e.section, e.name, e.value);
        // Reading before the store closes checks its memory; the reopened store below checks what
        // reached the file.
        for (const Entry& e : entries)
            EXPECT_EQ(reg.Read(e.section, e.name), e.value) << e.name;
    }
    auto again = Reopen(path);
    for (const Entry& e : entries)
        EXPECT_EQ(again->Read(e.section, e.name), e.value) << e.name;

    // Slashes in names make no subkeys, and a name is found only in its own key.
    EXPECT_EQ(again->Read(MainKey, "GB"), std::nullopt);
    EXPECT_EQ(again->Read(std::string(MainKey) + "\\GB", "BIG5"), std::nullopt);
    EXPECT_EQ(again->Read("Software\\Yarrow\\PageLoom\\a", "b/v"), std::nullopt);
    EXPECT_EQ(again->Read(FileKey, "窗口宽度"), std::nullopt);
    EXPECT_EQ(again->Read(MainKey, "没有"), std::nullopt);
}

TEST(SettingsRegistryValues, EmptyTextIsAValueAndDiffersFromMissing) {
    TempDir dir;
    const std::string path = FileIn(dir);
    {
        SettingsRegistry reg(path);
        reg.Write(FileKey, "上次关闭文件", "");
        // ReadRegStr gives the stored empty text rather than its default, because the name is
        // present; only a missing name gives the default.
        EXPECT_EQ(ReadRegStr(reg, FileKey, "上次关闭文件", "default"), "");
        EXPECT_EQ(ReadRegStr(reg, FileKey, "最新文件0", "default"), "default");
    }
    auto again = Reopen(path);
    EXPECT_EQ(again->Read(FileKey, "上次关闭文件"), std::optional<std::string>(""));
    EXPECT_EQ(again->Read(FileKey, "最新文件0"), std::nullopt);
    EXPECT_EQ(ReadRegInt(*again, MainKey, "窗口宽度", 596), 596);
}

TEST(SettingsRegistryValues, EraseKeyRemovesTheKeyWithItsValuesAndSubkeys) {
    const std::string labels = std::string(MainKey) + "\\Labels"; // shares the prefix only
    TempDir dir;
    const std::string path = FileIn(dir);
    SettingsRegistry reg(path);
    reg.Write(LabelKey, "3书签0", "12");
    reg.Write(LabelKey, "3书签说明0", "第一章");
    reg.Write(LabelKey, "", "default");
    reg.Write(std::string(LabelKey) + "\\Sub", "x", "1");
    reg.Write(labels, "x", "kept");
    reg.Write(MainKey, "Label", "a value named like the key");
    reg.Write(FileKey, "最新文件3", "/a.txt");

    // Erasing Label must take its values, its default and its subkey Sub, but leave Labels, which
    // only shares the prefix, and a value in the parent that is named Label.
    reg.EraseKey(LabelKey);
    reg.EraseKey(std::string(MainKey) + "\\Missing"); // nothing to do
    reg.EraseKey("");                                 // the root is never deleted

    auto again = Reopen(path);
    // The erasing store and a fresh one must agree, so the erase reached both memory and disk.
    for (Registry* r : {static_cast<Registry*>(&reg), static_cast<Registry*>(again.get())}) {
        EXPECT_EQ(r->Read(LabelKey, "3书签0"), std::nullopt);
        EXPECT_EQ(r->Read(LabelKey, "3书签说明0"), std::nullopt);
        EXPECT_EQ(r->Read(LabelKey, ""), std::nullopt);
        EXPECT_EQ(r->Read(std::string(LabelKey) + "\\Sub", "x"), std::nullopt);
        EXPECT_EQ(r->Read(labels, "x"), "kept");
        EXPECT_EQ(r->Read(MainKey, "Label"), "a value named like the key");
        EXPECT_EQ(r->Read(FileKey, "最新文件3"), "/a.txt");
    }
    // The key's own line is gone from the file too, not left as an empty section.
    EXPECT_EQ(ReadFileBytes(path).find("PageLoom\\Label]"), std::string::npos);
}

// --- damaged files -------------------------------------------------------------------------------

struct DamageCase {
    const char* what;
    std::string bytes;
    // Values that must read back exactly as given; the absent list names ones that must read as
    // missing.
    std::vector<Entry> present;
    std::vector<Entry> absent; // value unused
};

// Turns UTF-8 text into UTF-16 little-endian after the FF FE byte order mark, each code unit low
// byte first; a character outside the Basic Multilingual Plane becomes a surrogate pair written
// the same way.
std::string Utf16LeWithMark(const std::string& utf8) {
    const std::u16string text = QString::fromStdString(utf8).toStdU16String();
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

TEST(SettingsRegistryDamage, ReadsWhatItCanAndPassesOverTheRest) {
    // The first case shows what is kept: only HKEY_LOCAL_MACHINE keys are read, and a value line
    // counts only when it holds just a quoted name or @, an equals sign with blanks allowed around
    // it, and a quoted string or a dword, which reads as signed decimal, so 0000000c gives 12 and
    // ffffffff gives -1. Lines before any key, after a key being deleted or a key line missing its
    // bracket, hex values, deletions, trailing or leading junk and a string cut off at the end are
    // passed over.
    const std::vector<DamageCase> cases = {
        {"broken and foreign lines",
         "Windows Registry Editor Version 5.00\n"
         "; a comment\n"
         "\"before any key\"=\"x\"\n"
         "this line means nothing\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom]\n"
         "\"窗口宽度\"=\"600\"\n"
         "\"broken=1\n"
         "\"窗口高度\"=\"400\"\n"
         "garbage \"窗口移动\"=\"0\"\n"
         "\"页码1前缀\"=\"第\" trailing junk\n"
         "  \"页码1后缀\"  =  \"页\"  \n"
         "[HKEY_CURRENT_USER\\Software\\Yarrow\\PageLoom]\n"
         "\"窗口左位置\"=\"1\"\n"
         "[-HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\Alarm]\n"
         "\"定时提醒1\"=\"1\"\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\File\n"
         "\"最新文件0\"=\"under a broken key line\"\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\Font]\n"
         "\"页面字体大小\"=dword:0000000c\n"
         "\"页面字体颜色\"=dword:ffffffff\n"
         "\"页面字体\"=hex(1):41,00,00,00\n"
         "\"页码字体\"=-\n"
         "@=\"默认\"\n"
         "\"页码字体大小\"=\"cut off at the end",
         {{MainKey, "窗口宽度", "600"},
          {MainKey, "窗口高度", "400"},
          {MainKey, "页码1后缀", "页"},
          {FontKey, "页面字体大小", "12"},
          {FontKey, "页面字体颜色", "-1"},
          {FontKey, "", "默认"}},
         {{"", "before any key", ""},
          {MainKey, "窗口移动", ""},
          {MainKey, "页码1前缀", ""},
          {MainKey, "窗口左位置", ""},
          {AlarmKey, "定时提醒1", ""},
          {FileKey, "最新文件0", ""},
          {FontKey, "页面字体", ""},
          {FontKey, "页码字体", ""},
          {FontKey, "页码字体大小", ""}}},
        {"line ends CR LF and a byte order mark",
         "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
         "[hkey_local_machine\\Software\\Yarrow\\PageLoom]\r\n"
         "\"窗口宽度\"=\"700\"\r\n"
         "\"多行\"=\"a\r\nb\"\r\n",
         {{MainKey, "窗口宽度", "700"}, {MainKey, "多行", "a\r\nb"}},
         {}},
        {"UTF-16 as the registry editor exports",
         Utf16LeWithMark("Windows Registry Editor Version 5.00\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom\\File]\r\n"
                         "\"最新文件0\"=\"C:\\\\书\\\\a.txt\"\r\n"),
         {{FileKey, "最新文件0", "C:\\书\\a.txt"}},
         {}},
        {"no header, no final line end",
         "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom]\n\"窗口宽度\"=\"800\"",
         {{MainKey, "窗口宽度", "800"}},
         {}},
        {"invalid UTF-8 and NUL bytes",
         std::string("\xFE\xFD\0\0 junk\n", 10) +
             "[HKEY_LOCAL_MACHINE\\Software\\Yarrow\\PageLoom]\n"
             "\"\xE7\xAA\x97\"=\"\x80\"\n\"窗口宽度\"=\"900\"\n",
         {{MainKey, "窗口宽度", "900"}},
         {}},
    };
    // The later cases show that a UTF-8 or UTF-16 byte order mark, CR LF line ends kept inside a
    // value, a lower-case hive name, a missing header and a missing final line end are accepted,
    // and that a bad line does not stop the lines after it. Each case gets a fresh folder and is
    // only read, never written.
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SettingsRegistry reg(dir.Write("registry.reg", c.bytes));
        for (const Entry& e : c.present)
            EXPECT_EQ(reg.Read(e.section, e.name), e.value) << e.name;
        for (const Entry& e : c.absent)
            EXPECT_EQ(reg.Read(e.section, e.name), std::nullopt) << e.name;
    }
}

TEST(SettingsRegistryDamage, ATruncatedFileGivesEachValueWholeOrNotAtAll) {
    const std::vector<Entry> entries = {
        {MainKey, "窗口宽度", "596"},
        {MainKey, "自动转换为GB/BIG5码", "1"},
        {MainKey, "", "默认"},
        {FileKey, "最新文件0", "/home/u/小说/a \"b\".txt"},
        {FileKey, "最新文件1", "two\nlines"},
        {FileKey, "上次关闭文件", ""},
        {LabelKey, "0书签说明0", "C:\\书\\"},
    };
    TempDir dir;
    const std::string path = FileIn(dir);
    {
        SettingsRegistry reg(path);
        for (const Entry& e : entries)
            reg.Write(e.section, e.name, e.value);
    }
    const std::string whole = ReadFileBytes(path);
    size_t found = 0;
    // A file of N bytes gives N+1 cuts, from empty to whole; a cut may lose a value, but any value
    // that comes back must equal what was written, so found counts only whole values.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SettingsRegistry reg(dir.Write("cut" + std::to_string(cut) + ".reg", whole.substr(0, cut)));
        for (const Entry& e : entries) {
            const std::optional<std::string> value = reg.Read(e.section, e.name);
            if (value) {
                EXPECT_EQ(*value, e.value) << "cut at " << cut;
                ++found;
            }
        }
    }
    EXPECT_GT(found, whole.size()); // most cuts keep most values
    SettingsRegistry all(dir.Write("all.reg", whole));
    for (const Entry& e : entries)
        EXPECT_EQ(all.Read(e.section, e.name), e.value);
}

TEST(SettingsRegistryDamage, RandomBytesNeitherCrashNorBlockLaterWrites) {
    // A fixed seed makes the 200 rounds repeat exactly; odd rounds use any bytes, even rounds draw
    // bytes of registry syntax and pieces of a multibyte character, so the parser meets lines that
    // are nearly valid.
    std::mt19937 random(7);
    const std::string alphabet = "[]\"\\@=:\n\r dword HKEY_LOCAL_MACHINE\xE7\xAA\x97\xFF";
    TempDir dir;
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 400, '\0');
        for (char& b : bytes)
            b = round % 2 ? char(random()) : alphabet[random() % alphabet.size()];
        const std::string path = dir.Write("r" + std::to_string(round) + ".reg", bytes);
        SettingsRegistry reg(path);
        reg.Read(MainKey, "窗口宽度");
        reg.Write(MainKey, "窗口宽度", "596");
        EXPECT_EQ(reg.Read(MainKey, "窗口宽度"), "596");
        // Writing over a damaged file leaves one that starts with the store's own header, whatever
        // the bytes were before.
        EXPECT_TRUE(ReadFileBytes(path).starts_with(kExportHeader));
    }
}

// --- failures ----------------------------------------------------------------------------------

TEST(SettingsRegistryFailure, AnUnusableLocationGivesDefaultsSilently) {
    TempDir dir;
    const std::string blocker = dir.Write("blocker", "a file, not a folder");
    const std::string folderIsFile = blocker + "/config/registry.reg"; // cannot be created
    const std::string pathIsFolder = (dir.path() / "folder").string();
    fs::create_directory(pathIsFolder);

    // One path cannot be created because a parent is a file, the other is a folder; in both the
    // store answers reads with nothing, accepts changes, and reports no error.
    for (const std::string& path : {folderIsFile, pathIsFolder}) {
        SCOPED_TRACE(path);
        {
            SettingsRegistry reg(path);
            EXPECT_EQ(reg.Read(MainKey, "注册"), std::nullopt);
            EXPECT_EQ(ReadRegInt(reg, MainKey, "窗口宽度", 596), 596);
            reg.Write(MainKey, "注册", "Yarrow");
            reg.EraseKey(LabelKey);
            reg.Sync();
        }
        SettingsRegistry next(path); // the next run has forgotten
        EXPECT_EQ(next.Read(MainKey, "注册"), std::nullopt);
    }
    EXPECT_EQ(ReadFileBytes(blocker), "a file, not a folder");
    EXPECT_TRUE(fs::is_directory(pathIsFolder));
    EXPECT_TRUE(fs::is_empty(pathIsFolder));
}

TEST(SettingsRegistryFailure, AFailedWriteKeepsTheOldFileWhole) {
    TempDir dir;
    const std::string path = FileIn(dir);
    {
        SettingsRegistry reg(path);
        reg.Write(MainKey, "窗口宽度", "596");
        reg.Write(LabelKey, "0书签0", "12");
    }
    const std::string before = ReadFileBytes(path);
    // The old file must fit under the 4096-byte limit set below, so that only the larger new
    // content fails.
    ASSERT_LT(before.size(), 1000u);

    const std::string big(20000, 'x');
    SettingsRegistry reg(path);
    {
        // Under a 4096-byte file size limit the 20000-byte value cannot be written, so Sync fails
        // while the limit is in force.
        FileSizeLimit limit(4096);
        reg.Write(FileKey, "最新文件0", big);
        reg.EraseKey(LabelKey);
        reg.Sync();
        EXPECT_EQ(ReadFileBytes(path), before);
    }
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir.path()))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    // No half-written file left; the lock stays for the next writer.
    EXPECT_EQ(names, (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));

    // The program went on, and the next write stores everything.
    EXPECT_EQ(reg.Read(FileKey, "最新文件0"), big);
    // The failed changes were kept in memory, so this write, with the limit gone, stores the big
    // value, the new one and the erase of Label together.
    reg.Write(FileKey, "最新文件1", "/b.txt");
    auto again = Reopen(path);
    EXPECT_EQ(again->Read(FileKey, "最新文件0"), big);
    EXPECT_EQ(again->Read(FileKey, "最新文件1"), "/b.txt");
    EXPECT_EQ(again->Read(MainKey, "窗口宽度"), "596");
    EXPECT_EQ(again->Read(LabelKey, "0书签0"), std::nullopt);
}

TEST(SettingsRegistryFailure, OpeningRemovesWhatAKilledWriteLeftBehind) {
    TempDir dir;
    const std::string path = dir.Write("registry.reg", "");
    // Opening deletes registry.reg.Ab3xZ9, which it takes for what a write cut short left, but
    // leaves registry.reg.bak alone.
    const std::string leftover = dir.Write("registry.reg.Ab3xZ9", "half a file");
    const std::string other = dir.Write("registry.reg.bak", "kept");
    SettingsRegistry reg(path);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(other));
}

// --- two readers at once ----------------------------------------------------------------------

TEST(SettingsRegistryReaders, TwoReadersWritingAtOnceKeepEachOthersValues) {
    TempDir dir;
    const std::string path = FileIn(dir);
    {
        SettingsRegistry first(path);
        first.Write(MainKey, "窗口宽度", "596");
    }
    // Each child process opens its own store before either writes forty values under names of its
    // own; afterwards every value from both must be in the file, so each write has to merge with
    // what the other process wrote meanwhile.
    constexpr int kReaders = 2;
    constexpr int kValues = 40;
    // Both readers have read the file before either writes: `ready` tells the test, `go` lets
    // them write.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> readers;
    for (int r = 0; r < kReaders; ++r) {
        // A child ends with _exit, so it never returns into the test framework or runs the
        // parent's cleanup; exit code 2 reports a failed pipe.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SettingsRegistry reg(path);
            char byte = 'r';
            if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1)
                _exit(2);
            for (int i = 0; i < kValues; ++i)
                reg.Write(FileKey, std::to_string(r) + "书签" + std::to_string(i),
                          std::to_string(i));
            _exit(0);
        }
        readers.push_back(pid);
    }
    char bytes[kReaders];
    // read may return fewer bytes than asked, so the loop gathers until both ready bytes have
    // come; writing two bytes to go then releases both children.
    for (int got = 0; got < kReaders;) {
        const ssize_t n = read(ready[0], bytes + got, kReaders - got);
        ASSERT_GT(n, 0);
        got += static_cast<int>(n);
    }
    ASSERT_EQ(write(go[1], bytes, kReaders), kReaders);
    for (pid_t pid : readers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);
    auto merged = Reopen(path);
    EXPECT_EQ(merged->Read(MainKey, "窗口宽度"), "596");
    for (int r = 0; r < kReaders; ++r)
        for (int i = 0; i < kValues; ++i)
            EXPECT_EQ(merged->Read(FileKey, std::to_string(r) + "书签" + std::to_string(i)),
                      std::to_string(i))
                << "reader " << r << ", value " << i;
}

} // namespace
} // namespace pageloom
