// A generated GBK web novel with volumes and chapters where the test knows every heading: the
// volume headings "第N卷 …" each followed by a blank line and the volume's first chapter, the
// chapters numbered on through the book in Chinese numerals, digits and full-width digits
// (第一千二百章 is chapter 1200), some indented or with blanks after them. Between headings,
// paragraphs of lines longer than any heading, and short lines that only look like headings
// (第一封信, 第三部分, 第二节课, 第五集合, 正文完, 第四本书).
#pragma once

#include "core/text/Gbk.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace pageloom {

struct NovelHeading {
    std::size_t offset = 0; // where its line begins
    std::string title;      // UTF-8, without the blanks around it
    bool volume = false;
    int chapter = 0;  // 1-based chapter number; 0 for a volume
    std::string line; // GBK, as written, blanks and all, without its line end
};

struct ChapteredNovel {
    std::string text; // GBK, CR LF line ends
    std::vector<NovelHeading> headings;
};

// 一 to 九千九百九十九 as a heading writes it: 十五, 一百零五, 一千二百, 一千零一十.
inline std::string ChineseNumber(int n) {
    static const char* const digits[] = {"零", "一", "二", "三", "四",
                                         "五", "六", "七", "八", "九"};
    static const char* const units[] = {"千", "百", "十", ""};
    const int parts[] = {n / 1000 % 10, n / 100 % 10, n / 10 % 10, n % 10};
    std::string text;
    bool zero = false;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] == 0) {
            zero = !text.empty();
            continue;
        }
        if (zero)
            text += "零";
        zero = false;
        if (!(i == 2 && parts[i] == 1 && text.empty()))
            text += digits[parts[i]];
        text += units[i];
    }
    return text;
}

// `chapters` chapters in `volumes` volumes (chapters shared out evenly, the first volumes
// taking one more), padded or cut in the last chapter to exactly `size` bytes.
inline ChapteredNovel MakeChapteredNovel(int chapters, int volumes, std::size_t size) {
    static const char kProse[] =
        "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而"
        "过天去能对小多然于心学么之都好看起发当没成只如事把还用样道想作种开美总从无情己面最女但现些"
        "所"
        "同日手又行意动方期它头经长儿位分爱老因很给名法间斯知世什两次使身者被高已亲其进此话常与活"
        "感";
    static const char* const names[] = {"风雪夜归人", "剑出鞘",   "山外青山", "故人来",
                                        "夜雨",       "初入江湖", "决战",     "归途"};
    static const char* const traps[] = {"第一封信", "第三部分", "第二节课",          "第五集合",
                                        "正文完",   "第四本书", "　　第一封信到了。"};
    const std::string prose = Utf8ToGbk(kProse);
    std::mt19937 random(20261214);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto proseLine = [&] {
        std::string line = Utf8ToGbk("　　");
        for (int n = 35 + pick(60); n > 0; --n)
            line += prose.substr(2 * pick(static_cast<int>(prose.size() / 2)), 2);
        return line + Utf8ToGbk("。") + "\r\n";
    };

    ChapteredNovel novel;
    novel.text.reserve(size + 4096);
    const std::size_t headingRoom = static_cast<std::size_t>(chapters + volumes) * 40;
    const std::size_t body = (size - std::min(size, headingRoom)) / chapters;
    auto heading = [&](const std::string& before, const std::string& title,
                       const std::string& after, bool volume, int chapter) {
        const std::string line = Utf8ToGbk(before + title + after);
        novel.headings.push_back({novel.text.size(), title, volume, chapter, line});
        novel.text += line + "\r\n";
    };
    int chapter = 0;
    for (int v = 1; v <= volumes; ++v) {
        const int inVolume = chapters / volumes + (v <= chapters % volumes ? 1 : 0);
        heading("", "第" + ChineseNumber(v) + "卷 " + names[v % 8], "", true, 0);
        novel.text += "\r\n";
        for (int c = 0; c < inVolume; ++c) {
            ++chapter;
            const std::string name = names[pick(8)];
            switch (chapter % 5) {
            case 0:
                heading("　　", "第" + std::to_string(chapter) + "章：" + name, "", false, chapter);
                break;
            case 1:
                heading("\t", "第" + ChineseNumber(chapter) + "章 " + name, "  ", false, chapter);
                break;
            case 2: {
                std::string wide;
                for (char d : std::to_string(chapter))
                    wide += std::string("０１２３４５６７８９").substr(3 * (d - '0'), 3);
                heading("", "第" + wide + "章 " + name, "", false, chapter);
                break;
            }
            default:
                heading("", "第" + ChineseNumber(chapter) + "章 " + name, "", false, chapter);
            }
            // Each chapter ends near its share of the book, so the last one is not cut.
            const std::size_t end = static_cast<std::size_t>(chapter) * body;
            while (novel.text.size() < end) {
                novel.text += proseLine();
                if (pick(12) == 0)
                    novel.text += Utf8ToGbk(traps[pick(7)]) + "\r\n";
            }
        }
    }
    while (novel.text.size() < size)
        novel.text += proseLine();
    novel.text.resize(size);
    return novel;
}

} // namespace pageloom
