/*
 * Tests heading detection at three levels. HeadingMatcher is checked on single GBK lines for each
 * built-in rule set and for an expression of the reader's own, and ChapterChoice is checked to
 * round-trip through its setting text. FindChapters is run over a book cut into memos, which are
 * 1-based chunks; an entry's `at` is a memo number and a byte offset in that memo. Those tests
 * cover the automatic choice of rule set, volume detection, headings split across a seam,
 * length-based sections, stopping, bad expressions, agreement with a slow reference on random
 * texts, and the largest novel's headings checked against the pages that show them.
 */
#include "reader/chapters/ChapterFinder.h"
#include "reader/chapters/HeadingMatcher.h"

#include "ChapterReference.h"
#include "ChapteredNovel.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "core/text/Gbk.h"
#include "reader/engine/pages/BookCore.h"
#include "reader/engine/pages/Search.h"

#include <gtest/gtest.h>

#include <random>

namespace pageloom {

// Lets gtest print an entry in failure messages as "volume title at memo:offset".
void PrintTo(const ChapterEntry& entry, std::ostream* out) {
    *out << (entry.volume ? "volume " : "") << entry.title.toStdString() << " at " << entry.at.memo
         << ":" << entry.at.offset;
}

namespace {

// Indexes into ChapterRuleSets(), in the order the cases below rely on.
constexpr int Chinese = 0;
constexpr int English = 1;
constexpr int Numbered = 2;

// `text` cut into memos at the given offsets.
std::vector<std::string_view> CutAt(std::string_view text, const std::vector<std::size_t>& cuts) {
    // Cuts are absolute offsets, ascending and within the text; "abcdef" cut at {2, 4} gives "ab",
    // "cd", "ef", and a repeated cut gives an empty memo. The views point into `text`, so it must
    // outlive them.
    std::vector<std::string_view> memos;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        memos.push_back(text.substr(from, cut - from));
        from = cut;
    }
    memos.push_back(text.substr(from));
    return memos;
}

std::vector<std::string_view> Chunks(std::string_view text) {
    std::vector<std::string_view> memos;
    // Chunk numbers run from 1 to ChunkCountFor, the same numbering that entries use for `memo`.
    for (int i = 1; i <= ChunkCountFor(text.size()); ++i)
        memos.push_back(ChunkOf(text, i));
    return memos;
}

ChapterTable Find(std::span<const std::string_view> memos, ChapterChoice choice = {}) {
    std::optional<ChapterTable> table = FindChapters(memos, choice);
    // A missing table fails the test, but an empty table is returned so the caller's checks can
    // still run.
    EXPECT_TRUE(table);
    return table.value_or(ChapterTable{});
}

std::vector<QString> Titles(const ChapterTable& table) {
    std::vector<QString> titles;
    for (const ChapterEntry& entry : table.entries)
        titles.push_back(entry.volume ? "[" + entry.title + "]" : entry.title);
    return titles;
}

TEST(HeadingMatcherTest, TellsHeadingsFromProseThatLooksLikeThem) {
    const struct {
        const char* line;
        int set;
        bool heading;
    } cases[] = {
        {"第一章 出山", Chinese, true},
        {"第1章", Chinese, true},
        {"第１２章：风云再起", Chinese, true},
        {"　　第一千二百章 决战", Chinese, true},
        {"\t第十回  英雄聚义  ", Chinese, true},
        {"  　\t第三卷 江湖远", Chinese, true},
        {"  　\t 第三卷 五个空白", Chinese, false},
        {"第两百零五节 夜", Chinese, true},
        {"第壹佰贰拾集", Chinese, true},
        {"第〇部 起", Chinese, true},
        {"第七篇（上）", Chinese, true},
        {"第八话", Chinese, true},
        {"序章 少年", Chinese, true},
        {"楔子", Chinese, true},
        {"引子：旧事", Chinese, true},
        {"前言", Chinese, true},
        {"序言", Chinese, true},
        {"正文 第一章 开端", Chinese, true},
        {"终章", Chinese, true},
        {"尾声", Chinese, true},
        {"后记", Chinese, true},
        {"番外", Chinese, true},
        {"番外一 林家旧事", Chinese, true},
        {"番外篇：重逢", Chinese, true},
        {"正文完", Chinese, false},
        {"第一封信", Chinese, false},
        {"第四本书", Chinese, false},
        {"第三部分", Chinese, false},
        {"第二节课", Chinese, false},
        {"第五集合", Chinese, false},
        {"第二天，他走了。", Chinese, false},
        {"前言不搭后语", Chinese, false},
        {"第一章 一二三四五六七八九十一二三四五六七八九十一二三四五六七", Chinese,
         false}, // 31 characters
        {"第一章 一二三四五六七八九十一二三四五六七八九十一二三四五六", Chinese, true},
        {"他说第一章写得好", Chinese, false},
        {"Chapter 12 The End", English, true},
        {"CHAPTER 3", English, true},
        {"Part II: Home", English, true},
        {"section 4", English, true},
        {"Episode 10", English, true},
        {"Chapter mild", English, false},
        {"Chapters 1 to 3", English, false},
        {"Partly cloudy", English, false},
        {"1、出发", Numbered, true},
        {"一二、归来", Numbered, true},
        {"１、起", Numbered, true},
        {"一个人走了", Numbered, false},
        {"1. 出发", Numbered, false},
    };
    const auto sets = ChapterRuleSets();
    for (const auto& c : cases) {
        const HeadingMatcher matcher(sets[c.set]);
        // Each line is fed as GBK ending in "\r", like a CRLF line split at its "\n"; the title
        // expected is the trimmed line.
        const std::optional<QString> title = matcher.Match(Utf8ToGbk(c.line) + "\r");
        EXPECT_EQ(title.has_value(), c.heading) << c.line;
        if (title) {
            EXPECT_EQ(*title, QString::fromUtf8(c.line).trimmed()) << c.line;
        }
    }
}

TEST(HeadingMatcherTest, AnExpressionOfTheReadersOwnIsTriedOnEveryShortLine) {
    const HeadingMatcher matcher(QStringLiteral("^卷.+"));
    ASSERT_TRUE(matcher.IsValid());
    // Leading and trailing blanks are dropped before matching, so "^卷" still matches behind a
    // full-width blank.
    EXPECT_EQ(matcher.Match(Utf8ToGbk("　卷三 归来 ")), QStringLiteral("卷三 归来"));
    EXPECT_FALSE(matcher.Match(Utf8ToGbk("三卷")));

    const HeadingMatcher broken(QStringLiteral("第(.章"));
    EXPECT_FALSE(broken.IsValid());
    // The error text names the position of the fault in characters.
    EXPECT_TRUE(broken.ErrorText().contains(QStringLiteral("第 5 个字符")))
        << broken.ErrorText().toStdString();
}

TEST(ChapterChoiceTest, EveryChoiceReadsBackFromItsSetting) {
    for (const ChapterChoice& choice :
         {ChapterChoice{}, ChapterChoice::OfSet(Chinese), ChapterChoice::OfSet(Numbered),
          ChapterChoice::OfSections(), ChapterChoice::OfExpression(QStringLiteral("^第.+章$"))})
        EXPECT_EQ(ParseChapterChoice(ChapterChoiceSetting(choice)), choice);
    // Empty or unknown setting texts, including "regex:" with no expression, fall back to the
    // default choice.
    for (const char* unknown : {"", "regex:", "chapter", "Sections"})
        EXPECT_EQ(ParseChapterChoice(unknown), ChapterChoice{}) << unknown;
}

// Auto takes the set with the most headings more than 1,000 characters apart: a list of
// numbered points close together loses to chapters far apart.
TEST(ChapterFinderTest, AutoTakesTheRuleSetWithTheMostHeadingsFarApart) {
    // Over 1200 characters of filler keep each chapter heading more than 1,000 characters from the
    // next.
    const std::string filler = Utf8ToGbk("　　" + std::string(1200, 'x')) + "\r\n";
    std::string book;
    for (int c = 1; c <= 4; ++c) {
        book += Utf8ToGbk("第" + std::to_string(c) + "章 路") + "\r\n" + filler;
        // Three chapters each get 6 numbered points right after the filler, 18 in all, close
        // together.
        for (int point = 1; point <= 6 && c < 4; ++point)
            book += Utf8ToGbk(std::to_string(point) + "、要点") + "\r\n";
    }
    const std::vector<std::string_view> memos = Chunks(book);
    EXPECT_EQ(ChooseRuleSet(memos), Chinese);
    const ChapterTable table = Find(memos);
    EXPECT_EQ(table.madeBy, ChapterChoice::OfSet(Chinese));
    EXPECT_EQ(Titles(table),
              (std::vector<QString>{"第1章 路", "第2章 路", "第3章 路", "第4章 路"}));

    const ChapterTable points = Find(memos, ChapterChoice::OfSet(Numbered));
    EXPECT_EQ(points.entries.size(), 18u);

    std::string english;
    for (int c = 1; c <= 3; ++c)
        english += "Chapter " + std::to_string(c) + "\r\n" + filler;
    EXPECT_EQ(ChooseRuleSet(Chunks(english)), English);
}

TEST(ChapterFinderTest, AHeadingFollowedOnlyByAnotherIsAVolume) {
    const std::string book =
        Utf8ToGbk("楔子\r\n往事。\r\n第一卷 山\r\n\r\n　　\r\n第一章 起\r\n文。\r\n"
                  "第二章 承\r\n文。\r\n第二卷 水\r\n第三章 转\r\n文。\r\n尾声\r\n");
    EXPECT_EQ(Titles(Find(Chunks(book))),
              (std::vector<QString>{"楔子", "[第一卷 山]", "第一章 起", "第二章 承", "[第二卷 水]",
                                    "第三章 转", "尾声"}));
}

TEST(ChapterFinderTest, AHeadingCutByAChunkSeamIsFoundWhereItBegins) {
    const std::string book = Utf8ToGbk("文。\r\n第一章 起\r\n文。\r\n");
    const std::size_t seam = book.find(Utf8ToGbk("章"));
    const ChapterTable table = Find(CutAt(book, {seam + 1}));
    ASSERT_EQ(table.entries.size(), 1u);
    // "文。\r\n" is 6 GBK bytes, so the heading starts at offset 6 of memo 1, before the seam.
    EXPECT_EQ(table.entries[0], (ChapterEntry{"第一章 起", {1, 6}, false}));
}

// Random texts of heading-like pieces, cut into chunks anywhere (even inside a character, and
// into chunks shorter than a line or empty):
// the scan with its byte-level filter finds what the slow reference finds, for every rule set
// and for an expression of the reader's own.
TEST(ChapterFinderTest, FindsWhatASlowReferenceFindsOnRandomTexts) {
    const char* const pieces[] = {"第", "一",   "十",   "百",   "2",  "１",   "章",       "节",
                                  "回", "卷",   "部",   "分",   "课", "合",   " ",        "　",
                                  "\t", "序章", "楔子", "正文", "完", "番外", "Chapter ", "part ",
                                  "IV", "、",   "：",   "风雪", "人", "。",   "abc",      "\r"};
    // A fixed seed makes a failing round repeat with the same text and cuts.
    std::mt19937 random(17);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<std::pair<ChapterChoice, QRegularExpression>> rules;
    for (int set = 0; set < 3; ++set) {
        const ChapterRuleSet& rule = ChapterRuleSets()[set];
        rules.emplace_back(
            ChapterChoice::OfSet(set),
            QRegularExpression(rule.pattern, rule.caseInsensitive
                                                 ? QRegularExpression::CaseInsensitiveOption
                                                 : QRegularExpression::NoPatternOption));
    }
    const QString own = QStringLiteral("^(?:序章|第.章|\\d+)");
    rules.emplace_back(ChapterChoice::OfExpression(own), QRegularExpression(own));

    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int lines = pick(40); lines > 0; --lines) {
            std::string line;
            for (int n = pick(13); n > 0; --n)
                line += pieces[pick(std::size(pieces))];
            // One line in four has no "\n" and runs on into the next.
            text += Utf8ToGbk(line) + (pick(4) ? "\n" : "");
        }
        std::vector<std::size_t> cuts;
        // A pick of 0 repeats a cut and gives an empty memo; a cut may fall inside a two-byte GBK
        // character.
        for (std::size_t cut = pick(300); cut < text.size(); cut += pick(300))
            cuts.push_back(cut);
        const std::vector<std::string_view> memos = CutAt(text, cuts);
        for (const auto& [choice, expression] : rules)
            ASSERT_EQ(Find(memos, choice).entries, ReferenceHeadings(text, cuts, expression))
                << "round " << round << " rule " << ChapterChoiceSetting(choice);
    }
}

TEST(ChapterFinderTest, ABookWithoutHeadingsGetsSectionsOfAbout10KBAtLineEnds) {
    std::string book;
    for (int line = 0; line < 1000; ++line) {
        // 100 bytes a line; every hundredth line blank, so its section is titled by the next.
        const std::string text = Utf8ToGbk("第" + std::to_string(line) + "行，") + "abc";
        book +=
            (line % 100 == 0 ? std::string(98, ' ') : text + std::string(98 - text.size(), 'x')) +
            "\r\n";
    }
    const ChapterTable table = Find(Chunks(book));
    EXPECT_EQ(table.madeBy, ChapterChoice::OfSections());
    ASSERT_EQ(table.entries.size(), 10u);
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(table.entries[s].at.offset, static_cast<std::size_t>(s) * SectionBytes);
        const QString title = QStringLiteral("第%1行，abc").arg(s * 100 + 1);
        EXPECT_EQ(table.entries[s].title, title + QString(30 - title.size(), 'x') + "…");
    }
}

TEST(ChapterFinderTest, AStoppedSearchGivesNoTableAndABadExpressionSaysWhy) {
    const std::string book = Utf8ToGbk("第一章\r\n文。\r\n");
    std::stop_source stop;
    // A stop requested before the call gives no table at all.
    stop.request_stop();
    EXPECT_FALSE(FindChapters(Chunks(book), {}, stop.get_token()));

    // A bad expression still gives a table, but an empty one carrying the error text.
    const ChapterTable table = Find(Chunks(book), ChapterChoice::OfExpression("(第"));
    EXPECT_TRUE(table.entries.empty());
    EXPECT_FALSE(table.error.isEmpty());
}

// The largest web novel: every volume and chapter found in order, and each heading's page
// shows the heading on the line the table points to.
TEST(ChapterFinderTest, FindsEveryChapterAndVolumeOfTheLargestNovelOnTheirPages) {
    const ChapteredNovel novel = MakeChapteredNovel(7533, 40, MaxFileSize);
    ASSERT_EQ(novel.text.size(), MaxFileSize);
    TempDir dir;
    const std::string path = dir.Write("novel.txt", novel.text);
    ScriptedHost host;
    ProcessingSwitches switches;
    BookCore book(host, host, host, switches);
    book.SetPageArea(230, 330);
    ASSERT_TRUE(host.Show(book.Open(path, path)));

    std::vector<Chunk> chunks = book.ShareText();
    const std::vector<std::string_view> memos(chunks.begin(), chunks.end());
    // Reading mends a line end cut by a chunk seam into two, so the headings are looked up in
    // the text as read.
    std::string read;
    std::vector<std::size_t> memoStarts;
    for (std::string_view memo : memos) {
        memoStarts.push_back(read.size());
        read += memo;
    }
    const ChapterTable table = Find(memos);
    EXPECT_EQ(table.madeBy, ChapterChoice::OfSet(Chinese));
    ASSERT_EQ(table.entries.size(), novel.headings.size());
    // Exactly 40 of the entries must be volumes.
    EXPECT_EQ(std::count_if(table.entries.begin(), table.entries.end(),
                            [](const ChapterEntry& entry) { return entry.volume; }),
              40);
    // `from` walks the text as read. Each heading after the first is searched from just past the
    // previous one, must start a line and end in "\r\n", and the ++ moves `from` onto its first
    // byte.
    std::size_t from = 0;
    for (std::size_t i = 0; i < novel.headings.size(); ++i) {
        const NovelHeading& expected = novel.headings[i];
        const ChapterEntry& entry = table.entries[i];
        if (expected.offset > 0) {
            from = read.find("\n" + expected.line + "\r\n", from);
            ASSERT_NE(from, std::string::npos) << i;
            ++from;
        }
        ASSERT_EQ(entry.title, QString::fromStdString(expected.title)) << i;
        ASSERT_EQ(entry.volume, expected.volume) << i;
        // memoStarts turns the memo and offset into an absolute position, which must equal where
        // the heading was found.
        ASSERT_EQ(memoStarts[entry.at.memo - 1] + entry.at.offset, from) << i;
        ASSERT_LT(entry.at.offset, memos[entry.at.memo - 1].size()) << i;
    }

    const Pagination& pages = book.pages();
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        // HitAtLine turns the book-wide line into a page and a line on that page.
        const SearchHit hit = HitAtLine(
            pages.LineOf(table.entries[i].at.memo, table.entries[i].at.offset), pages.PageLines());
        book.ChangeYe(hit.page);
        // Odd pages are drawn in label 1 and even pages in label 2.
        const std::string& label = hit.page % 2 ? book.LabelPage1() : book.LabelPage2();
        std::size_t from = 0;
        for (int line = 1; line < hit.line; ++line)
            from = label.find("\r\n", from) + 2;
        const QString shown =
            QString::fromStdString(GbkToUtf8(label.substr(from, label.find("\r\n", from) - from)))
                .trimmed();
        EXPECT_FALSE(shown.isEmpty()) << i;
        // A heading may wrap across the page width, so the shown line only needs to be the start
        // of the title.
        EXPECT_TRUE(table.entries[i].title.startsWith(shown)) << i << " " << shown.toStdString();
    }
}

} // namespace
} // namespace pageloom
