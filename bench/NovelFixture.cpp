/*
 * Builds a fixed GBK novel text and writes it to a private temporary folder, which is removed when
 * the program exits normally. MakeNovel draws every choice from a generator seeded with a
 * constant, so each call returns the same bytes, and the GBK and UTF-8 files agree. NovelFile
 * writes each line-end variant on its first request and returns its cached path after that.
 * Utf8NovelFile builds on NovelFile's folder, and NewBook sets up a book that uses one host for
 * its measuring, progress and clipboard.
 */
#include "NovelFixture.h"

#include "core/text/Gbk.h"
#include "core/text/TextEncoding.h"
#include "reader/engine/document/ChunkStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace pageloom::bench {
namespace {

const char kCommon[] =
    "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过"
    "天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女但现前些所"
    "同日手又行意动方期它头经长儿回位分爱老因很给名法间斯知世什两次使身者被高已亲其进此话常与活正感"
    "见明问力理尔点文几定本公特做外孩相西果走将月十实向声车全信重三机工物气每并别真打太新比才便夫再"
    "书部水像眼等体却加电主界门利海受听表德少克代员许先口由死安写性马光白或住难望教命花结乐色更拉"
    "东神记处让母父应直字场平报友关放至张认接告入笑内英军候民岁往何度山觉路带万男边风解叫任金快原吃"
    "妈变通师立象数四失满战远格士音轻目条呢病始达深完今提求清王化空业思切怎非找片罗钱紧吗语元喜曾离"
    "飞科言干流欢约各即指合反题必该论交终林请医晚制球决传画保读运及则房早院量苦火布品近坐产答星精"
    "视五连司巴奇管类未朋且婚台夜青北队久乎越观落尽形影红爸百令周吧识步希亚术留市半热送兴造谈容极"
    "随";

std::vector<std::string> Characters() {
    const std::string gbk = Utf8ToGbk(kCommon);
    std::vector<std::string> chars;
    // Each GBK character is taken as two bytes, and a lone byte at the end is dropped.
    for (std::size_t i = 0; i + 1 < gbk.size(); i += 2)
        chars.push_back(gbk.substr(i, 2));
    return chars;
}

struct NovelFolder {
    std::filesystem::path path;
    NovelFolder() {
        // mkdtemp replaces the XXXXXX in place, so the pattern string must be writable.
        std::string pattern = std::filesystem::temp_directory_path() / "pageloom-bench-XXXXXX";
        path = mkdtemp(pattern.data());
    }
    ~NovelFolder() { std::filesystem::remove_all(path); }
};

} // namespace

std::string MakeNovel(const std::string& lineEnd) {
    const std::vector<std::string> chars = Characters();
    const std::string ends[] = {Utf8ToGbk("。"), Utf8ToGbk("！"), Utf8ToGbk("？")};
    const std::string comma = Utf8ToGbk("，");
    const std::string indent = Utf8ToGbk("　　");
    // The constant seed is what makes every call produce an identical novel.
    std::mt19937 random(20261213);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    std::string text;
    text.reserve(MaxFileSize + 200);
    int chapter = 0;
    while (text.size() < MaxFileSize) {
        // About one paragraph in 40 starts with a chapter heading.
        if (pick(40) == 0)
            text += Utf8ToGbk("第" + std::to_string(++chapter) + "章 风雪夜归人") + lineEnd;
        text += indent;
        // The indent counts toward the first line's length.
        std::size_t lineStart = text.size() - indent.size();
        int lineLength = 30 + pick(51);
        for (int sentences = 2 + pick(6); sentences > 0; --sentences) {
            for (int n = 4 + pick(20); n > 0; --n) {
                // Positions where n is a multiple of 7 (7, 14 and 21) get a comma instead of a
                // character.
                text += n % 7 == 0 ? comma : chars[pick(static_cast<int>(chars.size()))];
                if (text.size() - lineStart >= static_cast<std::size_t>(lineLength)) {
                    text += lineEnd;
                    lineStart = text.size();
                    lineLength = 30 + pick(51);
                }
            }
            text += ends[pick(3)];
        }
        text += lineEnd;
    }
    // Cutting to exactly MaxFileSize can split the last two-byte character, leaving half of it.
    text.resize(MaxFileSize);
    return text;
}

const std::string& NovelFile(bool lfOnly) {
    static NovelFolder folder;
    static std::string paths[2];
    std::string& path = paths[lfOnly];
    // An empty path means this variant has not been written yet.
    if (path.empty()) {
        path = (folder.path / (lfOnly ? "novel-lf.txt" : "novel.txt")).string();
        std::ofstream(path, std::ios::binary) << MakeNovel(lfOnly ? "\n" : "\r\n");
    }
    return path;
}

const std::string& Utf8NovelFile() {
    static const std::string path = [] {
        const std::string utf8 = NovelFile(false) + ".utf8.txt";
        // The GBK novel may end in half a character, which would come back as U+FFFD's four
        // bytes and make the text too large: it ends on the last whole character instead.
        std::string text = MakeNovel("\r\n");
        std::size_t last = 0;
        for (std::size_t i = 0; i < text.size(); i += CharLength(text, i))
            last = i;
        // A byte above 0x80 that CharLength counts as a whole character is a lead byte cut off by
        // the resize, so it is dropped.
        if (static_cast<unsigned char>(text[last]) > 0x80 && CharLength(text, last) == 1)
            text.resize(last);
        std::ofstream(utf8, std::ios::binary) << FromGb18030(text, {TextEncoding::Utf8, false});
        return utf8;
    }();
    return path;
}

BookCore* NewBook(FixedWidthHost& host, ProcessingSwitches& switches) {
    // The caller owns the returned book.
    auto* book = new BookCore(host, host, host, switches);
    book->SetPageArea(230, 330);
    return book;
}

} // namespace pageloom::bench
