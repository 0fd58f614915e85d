#include "reader/chapters/ChapterRules.h"

#include <array>

namespace pageloom {
namespace {

// Numbers as headings write them: digits, full-width digits, Chinese numerals (also the
// financial ones).
const QString Number =
    QStringLiteral("[0-9０-９〇零一二两三四五六七八九十百千万壹贰叁肆伍陆柒捌玖拾佰仟]+");
const std::string NumberFirst =
    "0123456789０１２３４５６７８９〇零一二两三四五六七八九十百千万壹贰叁肆伍陆柒捌玖拾佰仟";

// The words that stand alone as headings. 番外 may carry a number or 篇 (番外一, 番外篇).
const QString Specials =
    QStringLiteral("序章|楔子|引子|前言|序言|正文|终章|尾声|后记|番外(?:篇|%1)?").arg(Number);
const std::string SpecialsFirst = "序楔引前正终尾后番";

// What may follow a heading's form: the line end, a blank or a separator. A measure word that
// runs on into a word (第三部分, 第二节课, 第五集合, 正文完) is prose.
const QString Separated =
    QStringLiteral("(?=$|[\\s　:：、，,.．。·・\\-－—_~～|｜(（【\\[「『《<〈])");

// A set's own form or one of the special words, each a whole word. A form that ends in its own
// separator (1、) need not be followed by another.
QString SetPattern(const QString& form, bool separated = true) {
    return QStringLiteral("^(?:(?:%1)%2|(?:%3)%4)")
        .arg(form, separated ? Separated : QString(), Specials, Separated);
}

std::array<ChapterRuleSet, 3> MakeRuleSets() {
    return {{
        {"chinese", "第N章 / 回 / 卷 / 节 …",
         SetPattern(QStringLiteral("第\\s*%1\\s*[章节回卷集部篇话]").arg(Number)),
         "第" + SpecialsFirst, false},
        {"english", "Chapter / Part / Section / Episode N",
         SetPattern(
             QStringLiteral("(?:chapter|part|section|episode)\\s*(?:\\d+|(?-i:[IVXLCDM]+))")),
         "CcPpSsEe" + SpecialsFirst, true},
        {"numbered", "N、标题", SetPattern(QStringLiteral("%1\\s*、").arg(Number), false),
         NumberFirst + SpecialsFirst, false},
    }};
}

constexpr char AutoSetting[] = "auto";
constexpr char SectionsSetting[] = "sections";
constexpr char ExpressionPrefix[] = "regex:";

} // namespace

std::span<const ChapterRuleSet> ChapterRuleSets() {
    static const std::array<ChapterRuleSet, 3> sets = MakeRuleSets();
    return sets;
}

std::string ChapterChoiceSetting(const ChapterChoice& choice) {
    switch (choice.kind) {
    case ChapterChoice::Kind::Auto:
        return AutoSetting;
    case ChapterChoice::Kind::RuleSet:
        return ChapterRuleSets()[choice.ruleSet].id;
    case ChapterChoice::Kind::Sections:
        return SectionsSetting;
    case ChapterChoice::Kind::Expression:
        return ExpressionPrefix + choice.expression.toStdString();
    }
    return AutoSetting;
}

ChapterChoice ParseChapterChoice(const std::string& setting) {
    if (setting == SectionsSetting)
        return ChapterChoice::OfSections();
    if (setting.starts_with(ExpressionPrefix) && setting.size() > sizeof ExpressionPrefix - 1)
        return ChapterChoice::OfExpression(
            QString::fromStdString(setting.substr(sizeof ExpressionPrefix - 1)));
    const auto sets = ChapterRuleSets();
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (setting == sets[i].id)
            return ChapterChoice::OfSet(static_cast<int>(i));
    return {};
}

} // namespace pageloom
