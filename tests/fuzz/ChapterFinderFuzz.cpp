// FindChapters on any bytes cut into chunks anywhere: each rule set and an expression of the
// reader's own find exactly what the slow reference finds, and sections begin at line starts,
// the first at the text's start and each SectionBytes or more after the one before.
#include "../support/ChapterReference.h"
#include "FuzzSupport.h"

#include <vector>

using namespace pageloom;

namespace {

// Turns a position inside one memo into an offset in the whole text by adding the sizes of the
// memos before it; memos count from 1, so memo 2 at offset 5 after a first memo of 10 bytes gives
// 15.
std::size_t GlobalOffset(const std::vector<std::string_view>& memos, TextPosition at) {
    std::size_t offset = at.offset;
    for (int m = 1; m < at.memo; ++m)
        offset += memos[m - 1].size();
    return offset;
}

// An empty text has no entries and any other text has some; each entry, mapped to a whole-text
// offset, must fall inside the text, just after a LF or at 0.
void CheckSections(const std::string& text, const std::vector<std::string_view>& memos,
                   const ChapterTable& table) {
    FUZZ_CHECK(table.entries.empty() == text.empty(), "a text has sections");
    std::size_t before = 0;
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const std::size_t at = GlobalOffset(memos, table.entries[i].at);
        FUZZ_CHECK(at < text.size(), "a section begins inside the text");
        FUZZ_CHECK(at == 0 || text[at - 1] == '\n', "a section begins at a line start");
        // The first section starts at 0; each later one at least SectionBytes past the previous
        // start.
        FUZZ_CHECK(i == 0 ? at == 0 : at >= before + SectionBytes, "sections are long enough");
        before = at;
    }
}

} // namespace

// The first byte picks the case (0 to 2 a rule set, 3 the reader's expression, 4 plain sections),
// the second the memo length, the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const int rule = input.Byte() % 5;
    const std::size_t step = input.Byte();
    const std::string text(input.Rest());
    std::vector<std::size_t> cuts;
    // A step of 0 keeps the text in one memo; step 4 on 10 bytes cuts at 4 and 8, giving memos of
    // 4, 4 and 2 bytes.
    if (step > 0)
        for (std::size_t cut = step; cut < text.size(); cut += step)
            cuts.push_back(cut);
    std::vector<std::string_view> memos;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        memos.push_back(std::string_view(text).substr(from, cut - from));
        from = cut;
    }
    // Cuts stay below the text size, so this last memo is empty only for an empty text.
    memos.push_back(std::string_view(text).substr(from));

    if (rule == 4) {
        const std::optional<ChapterTable> table = FindChapters(memos, ChapterChoice::OfSections());
        FUZZ_CHECK(table, "a table is made");
        CheckSections(text, memos, *table);
        return 0;
    }
    QRegularExpression expression(QStringLiteral("^(?:序章|第.章|\\d+)"));
    ChapterChoice choice = ChapterChoice::OfExpression(expression.pattern());
    if (rule < 3) {
        const ChapterRuleSet& set = ChapterRuleSets()[rule];
        // The reference compiles the set's pattern with the set's case option, so it matches as
        // the set does.
        expression = QRegularExpression(set.pattern, set.caseInsensitive
                                                         ? QRegularExpression::CaseInsensitiveOption
                                                         : QRegularExpression::NoPatternOption);
        choice = ChapterChoice::OfSet(rule);
    }
    const std::optional<ChapterTable> table = FindChapters(memos, choice);
    FUZZ_CHECK(table, "a table is made");
    FUZZ_CHECK(table->entries == ReferenceHeadings(text, cuts, expression),
               "the headings are the reference's");
    return 0;
}
