// Two readers on one settings file: the recent-file list each of them changes stays whole.
#include "reader/engine/session/RecentFiles.h"

#include "platform/SettingsRegistry.h"
#include "reader/engine/session/RegistryLayout.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace pageloom {
namespace {

std::vector<std::string> List(const RecentFiles& recent) {
    std::vector<std::string> list;
    for (int p = 0; p < recent.Count(); ++p)
        list.push_back(recent.GetIndexFilename(p));
    return list;
}

// The stored list as it is on disk, checked as it stands (Load would mend a broken order):
// the slot order a permutation of 0..49, the listed paths distinct and contiguous.
void ExpectStoredListWhole(const std::string& path) {
    SettingsRegistry reg(path);
    std::set<int> usedSlots;
    std::set<std::string> paths;
    bool ended = false;
    for (int p = 0; p < RecentFiles::MaxEntries; ++p) {
        const int slot = ReadRegInt(reg, FileKey, RecentOrderValue(p), -1);
        ASSERT_TRUE(slot >= 0 && slot < RecentFiles::MaxEntries) << "position " << p;
        EXPECT_TRUE(usedSlots.insert(slot).second) << "slot " << slot << " used twice";
        const std::string file = ReadRegStr(reg, FileKey, RecentPathValue(slot), "");
        if (file.empty()) {
            ended = true;
            continue;
        }
        EXPECT_FALSE(ended) << "a path after the end of the list: " << file;
        EXPECT_TRUE(paths.insert(file).second) << file << " listed twice";
    }
}

TEST(SharedRecentFiles, EachChangeStartsFromWhatTheOtherReaderStored) {
    TempDir dir;
    const std::string path = (dir.path() / "registry.reg").string();
    SettingsRegistry regA(path), regB(path);
    RecentFiles a(regA), b(regB);
    a.Load();
    b.Load();

    a.PutOnTop("/x.txt", false);
    b.PutOnTop("/y.txt", false);
    EXPECT_EQ(List(b), (std::vector<std::string>{"/y.txt", "/x.txt"}));
    a.PutOnTop("/z.txt", false);
    EXPECT_EQ(List(a), (std::vector<std::string>{"/z.txt", "/y.txt", "/x.txt"}));
    a.SetRecentPosition(1); // a shows y

    b.PutOnTop("/w.txt", false);
    a.DeleteNewItem(0); // z in what a shows, though w is on top by now
    EXPECT_EQ(List(a), (std::vector<std::string>{"/w.txt", "/y.txt", "/x.txt"}));
    EXPECT_EQ(a.RecentPosition(), 1);
    b.ClearRange(2, 3); // z and y as b last saw the list (w, z, y, x); z is gone already
    EXPECT_EQ(List(b), (std::vector<std::string>{"/w.txt", "/x.txt"}));

    a.SetRecentPosition(2); // a shows x
    a.PutOnTop("/v.txt", false);
    EXPECT_EQ(List(a), (std::vector<std::string>{"/v.txt", "/w.txt", "/x.txt"}));
    EXPECT_EQ(a.RecentPosition(), 2);
    ExpectStoredListWhole(path);
}

TEST(SharedRecentFiles, TwoReadersChangingTheListAtOnceLeaveItWhole) {
    TempDir dir;
    const std::string path = (dir.path() / "registry.reg").string();
    {
        SettingsRegistry reg(path);
        RecentFiles recent(reg);
        recent.ClearAll();
    }
    constexpr int kReaders = 2;
    std::vector<pid_t> readers;
    for (int r = 0; r < kReaders; ++r) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SettingsRegistry reg(path);
            RecentFiles recent(reg);
            recent.Load();
            std::mt19937 random(r + 1);
            for (int i = 0; i < 150; ++i) {
                const int choice = random() % 10;
                if (choice < 7)
                    recent.PutOnTop("/book" + std::to_string(random() % 70) + ".txt", false);
                else if (choice < 9 && recent.Count() > 0)
                    recent.DeleteNewItem(random() % recent.Count());
                else
                    recent.ClearRange(1 + random() % 50, 1 + random() % 50);
            }
            _exit(0);
        }
        readers.push_back(pid);
    }
    for (pid_t pid : readers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ExpectStoredListWhole(path);
}

TEST(SharedRecentFiles, ABrokenStoredOrderIsMendedOnLoad) {
    MemoryRegistry reg;
    WriteRegInt(reg, FileKey, RecentOrderValue(0), 3);
    WriteRegInt(reg, FileKey, RecentOrderValue(1), 3);  // used twice
    WriteRegInt(reg, FileKey, RecentOrderValue(2), 77); // no such slot
    WriteRegStr(reg, FileKey, RecentPathValue(3), "/a.txt");
    WriteRegStr(reg, FileKey, RecentPathValue(0), "/b.txt");
    RecentFiles recent(reg);
    recent.Load();
    EXPECT_EQ(List(recent), (std::vector<std::string>{"/a.txt", "/b.txt"}));
    std::set<int> usedSlots;
    for (int p = 0; p < RecentFiles::MaxEntries; ++p)
        usedSlots.insert(recent.Slot(p));
    EXPECT_EQ(usedSlots.size(), 50u);
    EXPECT_EQ(recent.Slot(1), 0);
    EXPECT_EQ(recent.Slot(2), 1);
}

} // namespace
} // namespace pageloom
