/*
 * Tests the bookmark table of one storage slot: values named by slot and index in an in-memory
 * registry, and loading that stops at the first page below one. It covers the spread flag, which
 * CheckSpread sets when an entry lies on the left page or the one after it. It also covers the
 * add, rename, delete and jump actions, which ask a ScriptedHost whose queued inputs and answers
 * stand in for the dialogs. CheckSpread has to come before Add, Rename and Delete in each test,
 * because they act only as the flag allows.
 */
#include "reader/engine/session/Bookmarks.h"

#include "reader/engine/session/RegistryLayout.h"

#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pageloom {
namespace {

// The slot every fixture test stores to. The ClearSlot test shows that another slot's values are
// kept apart.
constexpr int Slot = 3;

class BookmarksTable : public ::testing::Test {
protected:
    // Stores the entries in the slot and loads them.
    void Seed(const std::vector<Bookmark>& entries) {
        // Seed overwrites only indices 0 to n-1. Values left at higher indices by an earlier Seed
        // stay, which is why the second call in LoadStopsAtTheFirstEntryBelowPageOne still ends at
        // -2 rather than reaching the old 13.
        for (std::size_t j = 0; j < entries.size(); ++j) {
            WriteRegInt(reg, LabelKey, BookmarkPageValue(Slot, static_cast<int>(j)),
                        entries[j].page);
            WriteRegStr(reg, LabelKey, BookmarkDescriptionValue(Slot, static_cast<int>(j)),
                        entries[j].description);
        }
        marks.Load(reg, Slot);
    }
    // The stored page and description of entry j, "-" for a missing value.
    std::pair<std::string, std::string> Stored(int j) {
        // "-" marks a value never written, which tells it apart from the "0" and "" that ClearSlot
        // and Delete store.
        return {reg.Read(LabelKey, BookmarkPageValue(Slot, j)).value_or("-"),
                reg.Read(LabelKey, BookmarkDescriptionValue(Slot, j)).value_or("-")};
    }
    // "添加书签..." as the book runs it: a full table is reported in a box.
    void Add(bool documentNamed, int leftPage) {
        // The table-full result becomes an info box here, so tests can check host.infos just as
        // they check the other dialogs.
        if (marks.Add(host, documentNamed, leftPage) == Bookmarks::AddResult::TableFull)
            host.infos.push_back(Bookmarks::TableFullText);
    }
    // A copy of the loaded entries as pairs, so whole tables compare in one EXPECT_EQ.
    std::vector<std::pair<int, std::string>> Table() const {
        std::vector<std::pair<int, std::string>> table;
        for (const Bookmark& entry : marks.Entries())
            table.emplace_back(entry.page, entry.description);
        return table;
    }

    // `reg` is the store that Seed and Stored touch, and `host` records every dialog caption,
    // offer, question and info the actions raise.
    MemoryRegistry reg;
    ScriptedHost host;
    Bookmarks marks;
};

using Entries = std::vector<std::pair<int, std::string>>;
using StoredEntry = std::pair<std::string, std::string>;

TEST(BookmarksStorage, ValueNamesJoinSlotWordAndIndex) {
    // The name is the slot number, a word, then the index, with no separator: slot 12, index 19
    // gives "12书签19".
    EXPECT_EQ(BookmarkPageValue(3, 0), "3书签0");
    EXPECT_EQ(BookmarkDescriptionValue(3, 0), "3书签说明0");
    EXPECT_EQ(BookmarkPageValue(12, 19), "12书签19");
    EXPECT_EQ(BookmarkDescriptionValue(0, 10), "0书签说明10");
}

// ClearSlot writes all 20 pairs of slot 3, page "0" and description "", over the old 41 and "旧".
// Slot 4's one value stays, so the key holds 40 + 1 = 41 values.
TEST(BookmarksStorage, ClearSlotEmptiesAllTwentyEntriesOfThatSlotOnly) {
    MemoryRegistry reg;
    WriteRegInt(reg, LabelKey, "3书签0", 41);
    WriteRegStr(reg, LabelKey, "3书签说明0", "旧");
    WriteRegInt(reg, LabelKey, "4书签0", 7);
    Bookmarks::ClearSlot(reg, 3);

    const auto& values = reg.Keys().at(LabelKey);
    EXPECT_EQ(values.size(), 41u); // 20 pairs plus the other slot's value
    for (int j = 0; j < Bookmarks::MaxBookmarks; ++j) {
        EXPECT_EQ(values.at("3书签" + std::to_string(j)), "0");
        EXPECT_EQ(values.at("3书签说明" + std::to_string(j)), "");
    }
    EXPECT_EQ(values.at("4书签0"), "7");
}

// A page of 0 or a negative page ends the table, and entries after it are not loaded even when
// valid.
TEST_F(BookmarksTable, LoadStopsAtTheFirstEntryBelowPageOne) {
    Seed({{5, "甲"}, {9, "乙"}, {0, ""}, {13, "丁"}});
    EXPECT_EQ(Table(), (Entries{{5, "甲"}, {9, "乙"}}));

    Seed({{5, "甲"}, {-2, "坏"}, {13, "丁"}});
    EXPECT_EQ(Table(), (Entries{{5, "甲"}}));
}

// Pages 1, 3, … 41 are written at indices 0 to 20. Only 20 are loaded, so the last is 2 * 19 + 1 =
// 39. No description was written, so each reads as "".
TEST_F(BookmarksTable, LoadReadsMissingDescriptionsAsEmptyAndAtMostTwentyEntries) {
    for (int j = 0; j < 21; ++j)
        WriteRegInt(reg, LabelKey, BookmarkPageValue(Slot, j), 2 * j + 1);
    marks.Load(reg, Slot);
    ASSERT_EQ(marks.Entries().size(), 20u);
    EXPECT_EQ(marks.Entries()[19].page, 39);
    EXPECT_EQ(marks.Entries()[0].description, "");
}

// Loading another slot drops the old entries and the flag and records the new slot number.
TEST_F(BookmarksTable, LoadReplacesTheTableAndClearsTheFlag) {
    Seed({{11, "甲"}});
    marks.CheckSpread(11, true);
    ASSERT_TRUE(marks.OnSpread());
    marks.Load(reg, 8); // an empty slot
    EXPECT_TRUE(marks.Entries().empty());
    EXPECT_FALSE(marks.OnSpread());
    EXPECT_EQ(marks.Slot(), 8);
}

// A bookmark on page 11 covers only the spread whose left page is 11. Left page 9 covers 9 and 10,
// and 13 covers 13 and 14.
TEST_F(BookmarksTable, BookmarkOnPageElevenMarksOnlySpreadElevenTwelve) {
    Seed({{3, "三"}, {11, "十一"}});
    const struct {
        int left;
        bool marked;
    } cases[] = {{1, false}, {9, false}, {11, true}, {13, false}};
    for (const auto& c : cases) {
        marks.CheckSpread(c.left, true);
        EXPECT_EQ(marks.OnSpread(), c.marked) << "left page " << c.left;
        EXPECT_EQ(marks.RibbonVisible(false), c.marked) << "left page " << c.left;
        EXPECT_FALSE(marks.RibbonVisible(true)) << "edit mode hides the ribbon";
        EXPECT_EQ(marks.MenuState(true, c.left).bold, (std::vector<bool>{false, c.marked}))
            << "left page " << c.left;
    }
    marks.CheckSpread(11, true);
    EXPECT_EQ(marks.RibbonTip(), "十一");
}

// Both entries lie on spread 11–12 and both are bold. The tip comes from the first match in table
// order, which is page 12 here.
TEST_F(BookmarksTable, RightPageMarksTheSpreadAndTheFirstMatchGivesTheTip) {
    Seed({{12, "右页"}, {11, "左页"}});
    marks.CheckSpread(11, true);
    EXPECT_TRUE(marks.OnSpread());
    EXPECT_EQ(marks.RibbonTip(), "右页");
    EXPECT_EQ(marks.MenuState(true, 11).bold, (std::vector<bool>{true, true}));
}

// With no named document, the flag stays clear even on a marked page, and the bookmark and jump
// menus are disabled.
TEST_F(BookmarksTable, ClipboardOrNoDocumentShowsNoRibbonAndDisablesTheMenus) {
    Seed({{11, "甲"}});
    marks.CheckSpread(11, false);
    EXPECT_FALSE(marks.OnSpread());
    EXPECT_FALSE(marks.RibbonVisible(false));
    BookmarkMenuState state = marks.MenuState(false, 11);
    EXPECT_FALSE(state.bookmarksEnabled);
    EXPECT_FALSE(state.jumpEnabled);
}

// The flag alone switches between add, and edit with delete. Jump stays enabled while the table
// has entries.
TEST_F(BookmarksTable, MenuStatesFollowTheFlag) {
    Seed({{11, "甲"}});
    marks.CheckSpread(5, true);
    BookmarkMenuState clear = marks.MenuState(true, 5);
    EXPECT_TRUE(clear.bookmarksEnabled);
    EXPECT_TRUE(clear.addEnabled);
    EXPECT_FALSE(clear.editEnabled);
    EXPECT_FALSE(clear.deleteEnabled);
    EXPECT_TRUE(clear.jumpEnabled);

    marks.CheckSpread(11, true);
    BookmarkMenuState set = marks.MenuState(true, 11);
    EXPECT_FALSE(set.addEnabled);
    EXPECT_TRUE(set.editEnabled);
    EXPECT_TRUE(set.deleteEnabled);
}

// Add offers "第11页" as the default text, appends at index 1, and leaves index 2 unwritten. It then
// sets the flag and the tip at once, so adding again is disabled.
TEST_F(BookmarksTable, AddOffersThePageAndStoresTheEntryAtTheEnd) {
    Seed({{3, "三"}});
    marks.CheckSpread(11, true);
    host.inputs.push_back("好地方");
    Add(true, 11);

    EXPECT_EQ(host.inputCaptions, std::vector<std::string>{"添加书签"});
    EXPECT_EQ(host.inputOffers, std::vector<std::string>{"第11页"});
    EXPECT_EQ(Table(), (Entries{{3, "三"}, {11, "好地方"}}));
    EXPECT_EQ(Stored(1), (StoredEntry{"11", "好地方"}));
    EXPECT_EQ(Stored(2), (StoredEntry{"-", "-"}));
    EXPECT_TRUE(marks.OnSpread());
    EXPECT_EQ(marks.RibbonTip(), "好地方");
    EXPECT_FALSE(marks.MenuState(true, 11).addEnabled);
}

// Neither case opens a dialog: one has no document, the other is a spread that already has a
// bookmark.
TEST_F(BookmarksTable, AddDoesNothingWithoutDocumentOrOnAMarkedSpread) {
    Seed({{11, "甲"}});
    const struct {
        bool named;
        int left;
    } cases[] = {{false, 5}, {true, 11}};
    for (const auto& c : cases) {
        marks.CheckSpread(c.left, c.named);
        Add(c.named, c.left);
    }
    EXPECT_TRUE(host.inputCaptions.empty());
    EXPECT_TRUE(host.infos.empty());
    EXPECT_EQ(Table(), (Entries{{11, "甲"}}));
}

// A full table of 20 is refused with the info box before any input dialog, and the flag stays
// clear.
TEST_F(BookmarksTable, TwentyOneIsRefusedWithoutADialog) {
    std::vector<Bookmark> full;
    for (int j = 0; j < Bookmarks::MaxBookmarks; ++j)
        full.push_back({2 * j + 1, "书签"});
    Seed(full);
    marks.CheckSpread(101, true);
    Add(true, 101);
    EXPECT_EQ(host.infos, std::vector<std::string>{"没有空余书签可供添加，请删除部分书签。"});
    EXPECT_TRUE(host.inputCaptions.empty());
    EXPECT_EQ(marks.Entries().size(), 20u);
    EXPECT_FALSE(marks.OnSpread());
}

TEST_F(BookmarksTable, CancelInTheDialogsChangesNothing) {
    Seed({{11, "甲"}});
    // A snapshot of the store, to show below that no cancelled action writes anything.
    const auto before = reg.Keys();

    marks.CheckSpread(5, true);
    // std::nullopt is a cancelled input dialog, and false is a No answer to the question.
    host.inputs.push_back(std::nullopt);
    Add(true, 5);
    EXPECT_FALSE(marks.OnSpread());

    marks.CheckSpread(11, true);
    host.inputs.push_back(std::nullopt);
    marks.Rename(host, 11);
    host.answers.push_back(false);
    marks.Delete(host, 11);
    EXPECT_TRUE(marks.OnSpread());

    EXPECT_EQ(host.inputCaptions, (std::vector<std::string>{"添加书签", "修改书签"}));
    EXPECT_EQ(host.questions, std::vector<std::string>{"删除书签《甲》吗？"});
    EXPECT_EQ(Table(), (Entries{{11, "甲"}}));
    EXPECT_EQ(reg.Keys(), before);
}

// Rename offers the current description and writes only the changed entry's values.
TEST_F(BookmarksTable, RenameStoresTheNewDescriptionOfEntriesOnTheSpread) {
    Seed({{3, "三"}, {11, "甲"}});
    marks.CheckSpread(11, true);
    host.inputs.push_back("乙");
    marks.Rename(host, 11);

    EXPECT_EQ(host.inputCaptions, std::vector<std::string>{"修改书签"});
    EXPECT_EQ(host.inputOffers, std::vector<std::string>{"甲"});
    EXPECT_EQ(Table(), (Entries{{3, "三"}, {11, "乙"}}));
    EXPECT_EQ(Stored(1), (StoredEntry{"11", "乙"}));
    EXPECT_EQ(Stored(0), (StoredEntry{"3", "三"}));
    EXPECT_EQ(marks.RibbonTip(), "乙");
}

// With the flag clear, Rename and Delete raise no dialog even though page 11 has a bookmark.
TEST_F(BookmarksTable, RenameAndDeleteNeedTheFlag) {
    Seed({{11, "甲"}});
    marks.CheckSpread(5, true);
    marks.Rename(host, 11);
    marks.Delete(host, 11);
    EXPECT_TRUE(host.inputCaptions.empty());
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(marks.Entries().size(), 1u);
}

// Deleting index 1 moves 21 down to index 1 and clears index 2 to "0" and "". A fresh load then
// stops there and finds 2 entries.
TEST_F(BookmarksTable, DeletingTheMiddleOfThreeClosesUpTheStoredList) {
    Seed({{3, "甲"}, {11, "乙"}, {21, "丙"}});
    marks.CheckSpread(11, true);
    marks.Delete(host, 11);

    EXPECT_EQ(host.questions, std::vector<std::string>{"删除书签《乙》吗？"});
    EXPECT_EQ(Table(), (Entries{{3, "甲"}, {21, "丙"}}));
    EXPECT_EQ(Stored(0), (StoredEntry{"3", "甲"}));
    EXPECT_EQ(Stored(1), (StoredEntry{"21", "丙"}));
    EXPECT_EQ(Stored(2), (StoredEntry{"0", ""}));
    EXPECT_FALSE(marks.OnSpread());
    EXPECT_FALSE(marks.RibbonVisible(false));

    Bookmarks reloaded;
    reloaded.Load(reg, Slot);
    EXPECT_EQ(reloaded.Entries().size(), 2u);
}

// An empty table disables jumping, while adding is enabled again.
TEST_F(BookmarksTable, DeletingTheOnlyBookmarkDisablesTheJumpMenu) {
    Seed({{11, "甲"}});
    marks.CheckSpread(11, true);
    marks.Delete(host, 11);
    EXPECT_TRUE(marks.Entries().empty());
    EXPECT_EQ(Stored(0), (StoredEntry{"0", ""}));
    BookmarkMenuState state = marks.MenuState(true, 11);
    EXPECT_FALSE(state.jumpEnabled);
    EXPECT_TRUE(state.addEnabled);
}

// Pages 11 and 12 are both on the spread. Delete asks about each in table order even after a Yes
// shifts the indices: Yes, Yes leaves 丙; No, Yes leaves 甲 and 丙; Yes, No leaves 乙 and 丙. Stored
// slots past the table read "0" and "".
TEST_F(BookmarksTable, DeleteAsksForEveryEntryOnTheSpreadDespiteShiftingIndices) {
    const struct {
        std::deque<bool> answers;
        Entries left;
    } cases[] = {
        {{true, true}, {{5, "丙"}}},
        {{false, true}, {{11, "甲"}, {5, "丙"}}},
        {{true, false}, {{12, "乙"}, {5, "丙"}}},
    };
    for (const auto& c : cases) {
        // A new host for each case, so questions and queued answers do not carry over.
        host = ScriptedHost();
        host.answers = c.answers;
        Seed({{11, "甲"}, {12, "乙"}, {5, "丙"}});
        marks.CheckSpread(11, true);
        marks.Delete(host, 11);
        EXPECT_EQ(host.questions,
                  (std::vector<std::string>{"删除书签《甲》吗？", "删除书签《乙》吗？"}));
        EXPECT_EQ(Table(), c.left);
        for (std::size_t j = 0; j < 3; ++j) {
            StoredEntry expected{"0", ""};
            if (j < c.left.size())
                expected = {std::to_string(c.left[j].first), c.left[j].second};
            EXPECT_EQ(Stored(static_cast<int>(j)), expected) << "entry " << j;
        }
    }
}

TEST_F(BookmarksTable, JumpGoesToValidPages) {
    Seed({{3, "甲"}, {299, "乙"}});
    // The second argument picks the entry by index and the third is the page count. Page 299 is
    // within 300, so it is returned without a question.
    EXPECT_EQ(marks.Jump(host, 1, 300), 299);
    EXPECT_EQ(marks.Jump(host, 0, 300), 3);
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(BookmarksTable, JumpOnAnEmptyTableDoesNothing) {
    marks.Load(reg, Slot);
    EXPECT_EQ(marks.Jump(host, 0, 300), std::nullopt);
    EXPECT_TRUE(host.questions.empty());
}

// Page 301 is beyond 300 pages, so Jump returns nothing and asks whether to delete. A Yes closes
// up the stored list, a No keeps it, and the flag is left as CheckSpread set it.
TEST_F(BookmarksTable, JumpBeyondThePageCountOffersDeletion) {
    for (bool ok : {true, false}) {
        host = ScriptedHost();
        host.answers.push_back(ok);
        Seed({{3, "甲"}, {301, "乙"}, {7, "丙"}});
        marks.CheckSpread(3, true);
        EXPECT_EQ(marks.Jump(host, 1, 300), std::nullopt);
        EXPECT_EQ(host.questions,
                  std::vector<std::string>{"此书签指向一个无效页码，是否删除此书签？"});
        EXPECT_TRUE(marks.OnSpread()) << "the flag stays as it is";
        if (ok) {
            EXPECT_EQ(Table(), (Entries{{3, "甲"}, {7, "丙"}}));
            EXPECT_EQ(Stored(1), (StoredEntry{"7", "丙"}));
            EXPECT_EQ(Stored(2), (StoredEntry{"0", ""}));
        } else {
            EXPECT_EQ(Table(), (Entries{{3, "甲"}, {301, "乙"}, {7, "丙"}}));
            EXPECT_EQ(Stored(1), (StoredEntry{"301", "乙"}));
        }
    }
}

// With slot -1, every action changes only the table in memory. The end state has the renamed entry
// on page 11, and the store has no key at all.
TEST_F(BookmarksTable, WithoutStorageSlotChangesStayInMemory) {
    marks.Load(reg, -1);
    EXPECT_EQ(marks.Slot(), -1);

    marks.CheckSpread(11, true);
    host.inputs.push_back("甲");
    Add(true, 11);
    host.inputs.push_back("乙");
    marks.Rename(host, 11);
    marks.CheckSpread(21, true);
    Add(true, 21);
    marks.Delete(host, 21);
    marks.CheckSpread(41, true);
    Add(true, 41);
    marks.Jump(host, 1, 30); // page 41 of 30: deleted

    EXPECT_EQ(Table(), (Entries{{11, "乙"}}));
    EXPECT_TRUE(reg.Keys().empty());
}

} // namespace
} // namespace pageloom
