// The line breaker and the pagination over it, on any GBK bytes with fuzzed widths and page
// sizes. The input is: text width, width scheme, page height, two chunk cuts, flags, page,
// then the text.
//
// Lines: every line starts on a character (never inside a GBK pair, a four-byte GB18030
// character or a CR LF) and never on a blank unless a CR LF ends the line before, every CR LF
// ends one, and each fits the width unless it holds one character (blanks may hang past the
// edge). No line begins with a closing mark (nor with , . ; : ! ? ) ] } after a double-byte or
// four-byte character), ends with an opening mark (nor with ( [ { before one) or parts the two
// halves of —— ―― ……, unless it is forced: no place on it where a line may end leaves what goes
// to the next line, with that line's first character, within the width.
// Pages: the line counts are the breaker's, the spreads in order give back the document, every
// page shows its number of lines, and writing a spread back unchanged keeps the document.
#include "FuzzSupport.h"
#include "core/ports/Progress.h"
#include "core/text/TextEncoding.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/pages/LineBreaker.h"
#include "reader/engine/pages/Pagination.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace pageloom;

namespace {

// Widths that vary by character, zero for control bytes as in a real font; 16 px a line.
class FuzzMeasure : public TextMeasure {
public:
    void SetScheme(unsigned scheme) { scheme_ = scheme; }
    int CharWidth(uint32_t code) override {
        if (code < 0x20)
            return 0;
        if (code < 0x100)
            return 3 + static_cast<int>((code * (scheme_ | 1)) % 7);
        return 10 + static_cast<int>((code ^ scheme_) % 9);
    }
    int TextHeight(const std::string& gbkText) override { return CrLfLineCount(gbkText) * 16; }

private:
    unsigned scheme_ = 0;
};

// Where each character starts: a GBK pair, a four-byte GB18030 character and a CR LF are one
// character each.
std::vector<bool> CharacterStarts(std::string_view text) {
    std::vector<bool> starts(text.size() + 1, false);
    std::size_t i = 0;
    while (i < text.size()) {
        starts[i] = true;
        i += text.substr(i).starts_with("\r\n") ? 2 : CharLength(text, i);
    }
    starts[text.size()] = true;
    return starts;
}

// Closing marks, opening marks and the marks two of which in a row are one, as GB18030
// characters.
struct Marks {
    std::set<std::string, std::less<>> closing, opening, paired;
    Marks() {
        Add(closing, "，。、；：？！”’）》」』】〕〗］｝〉〙〛．﹐﹑﹒﹔﹕﹖﹗﹚﹜﹞·々～％‰℃℉°′″"
                     "︶︸︺︼︾﹀﹂﹄︐︑︒︓︔︕︖︘﹈…");
        Add(opening, "“‘（［｛〔〈《「『【〖〘〚﹙﹛﹝︵︷︹︻︽︿﹁﹃︗﹇");
        Add(paired, "—―…");
    }
    static void Add(std::set<std::string, std::less<>>& set, const char* utf8) {
        const std::string text = ToGb18030(utf8, {TextEncoding::Utf8, false});
        for (std::size_t i = 0; i < text.size(); i += CharLength(text, i))
            set.insert(text.substr(i, CharLength(text, i)));
    }
    // Whether a line may not end between the characters `a` and `b`.
    bool Bind(std::string_view a, std::string_view b) const {
        if (closing.contains(b) || opening.contains(a))
            return true;
        if (a.size() > 1 && b.size() == 1 && std::string_view(",.;:!?)]}").find(b[0]) != b.npos)
            return true;
        if (a.size() == 1 && b.size() > 1 && std::string_view("([{").find(a[0]) != a.npos)
            return true;
        return a == b && paired.contains(a);
    }
};

int WidthOf(FuzzMeasure& measure, std::string_view character) {
    uint32_t code = 0;
    for (unsigned char c : character)
        code = code << 8 | c;
    return measure.CharWidth(code);
}

// The characters of `line`, CR and LF each one.
std::vector<std::string_view> Characters(std::string_view text, std::size_t begin,
                                         std::size_t end) {
    std::vector<std::string_view> characters;
    for (std::size_t i = begin; i < end; i += CharLength(text, i))
        characters.push_back(text.substr(i, CharLength(text, i)));
    return characters;
}

// The break between `line` and the line after it, which begins with `next`: where it parts
// characters that may not be parted, nothing before it on the line could have gone along.
void CheckBreak(const std::vector<std::string_view>& line, std::string_view next, int width,
                FuzzMeasure& measure) {
    static const Marks marks;
    if (!marks.Bind(line.back(), next))
        return;
    int carried = WidthOf(measure, next);
    for (std::size_t t = line.size() - 1; t > 0; --t) {
        carried += WidthOf(measure, line[t]);
        FUZZ_CHECK(line[t] == " " || marks.Bind(line[t - 1], line[t]) || carried > width,
                   "a line parts marks only when nothing could go along");
    }
}

void CheckLines(std::string_view text, int width, FuzzMeasure& measure,
                const std::vector<uint32_t>& lines) {
    FUZZ_CHECK(lines.empty() == text.empty(), "a text has lines unless it is empty");
    if (lines.empty())
        return;
    FUZZ_CHECK(lines.front() == 0, "the first line starts the text");
    const std::vector<bool> starts = CharacterStarts(text);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t begin = lines[k];
        const std::size_t end = k + 1 < lines.size() ? lines[k + 1] : text.size();
        FUZZ_CHECK(begin < end, "lines go forward and are not empty");
        FUZZ_CHECK(starts[begin], "a line starts on a character");
        std::string_view line = text.substr(begin, end - begin);
        const std::size_t crlf = line.find("\r\n");
        FUZZ_CHECK(crlf == std::string_view::npos || crlf == line.size() - 2,
                   "a CR LF ends its line");
        if (crlf != std::string_view::npos)
            line.remove_suffix(2);
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        int x = 0;
        int characters = 0;
        for (std::size_t i = 0; i < line.size(); ++characters) {
            uint32_t code = 0;
            for (const std::size_t end = i + CharLength(line, i); i < end; ++i)
                code = code << 8 | static_cast<unsigned char>(line[i]);
            x += measure.CharWidth(code);
        }
        FUZZ_CHECK(x <= width || characters <= 1, "a line fits unless it is one character");
        const bool afterCrLf = k == 0 || text.substr(0, begin).ends_with("\r\n");
        FUZZ_CHECK(afterCrLf || text[begin] != ' ', "no line begins with a blank");
        if (crlf == std::string_view::npos && end < text.size())
            CheckBreak(Characters(text, begin, end), text.substr(end, CharLength(text, end)), width,
                       measure);
    }
}

std::string Document(const ChunkStore& store) {
    std::string all;
    for (int i = 1; i <= store.ChunkCount; ++i)
        all += store.Processed(i);
    return all;
}

void CheckPages(Pagination& pages, ChunkStore& store, bool doubleSpacing) {
    const std::string document = Document(store);
    int total = 0;
    for (int i = 1; i <= store.ChunkCount; ++i)
        total += pages.Count(i);
    FUZZ_CHECK(pages.TotalLines() == total, "the total is the sum of the chunks' lines");
    FUZZ_CHECK(pages.PageLines() >= 1, "a page holds a line");
    FUZZ_CHECK(pages.YeCount() == std::max(1, (total + pages.PageLines() - 1) / pages.PageLines()),
               "the pages hold the lines");
    FUZZ_CHECK(pages.CurYe() >= 1 && pages.CurYe() <= pages.YeCount(), "the page is a page");

    std::string spreads;
    const std::size_t lineEnds = pages.PageLines() * (doubleSpacing ? 2 : 1);
    for (int page = 1; page <= pages.YeCount(); page += 2) {
        pages.GoToPage(page);
        const Spread edit = pages.ComposeEdit(store);
        spreads += edit.left + edit.right;
        const Spread view = pages.ComposeView(store, doubleSpacing);
        FUZZ_CHECK(CrLfLineCount(view.left) - 1 == static_cast<int>(lineEnds) &&
                       CrLfLineCount(view.right) - 1 == static_cast<int>(lineEnds),
                   "every page shows its number of lines");
    }
    FUZZ_CHECK(spreads == document, "the spreads in order are the document");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const int width = static_cast<int>(in.Byte()) - 16; // narrower than a character, too
    // Kept from input to input: a fresh table of 65536 widths costs more than a run.
    static FuzzMeasure measure;
    static CharWidths widths(measure);
    measure.SetScheme(in.Byte());
    widths.Clear();
    const int pageHeight = in.Byte();
    const std::size_t cut1 = in.Byte();
    const std::size_t cut2 = in.Byte();
    const std::uint8_t flags = in.Byte();
    const int page = in.Byte();
    const std::string_view text = in.Rest();
    const bool doubleSpacing = flags & 1;

    CheckLines(text, width, measure, WrapLines(text, width, widths));

    // The text in up to three chunks, cut anywhere, even inside a pair.
    static ChunkStore store;
    const std::size_t a = std::min(cut1, text.size());
    const std::size_t b = std::min(a + cut2, text.size());
    store.Processed(1) = text.substr(0, a);
    store.Processed(2) = text.substr(a, b - a);
    store.Processed(3) = text.substr(b);
    store.ChunkCount = 1 + (flags >> 1) % 3;
    if (store.ChunkCount < 3)
        store.Processed(store.ChunkCount) = text.substr(store.ChunkCount == 1 ? 0 : a);

    NoProgress progress;
    Pagination pages(progress, measure);
    pages.SetPageArea(width + Pagination::MemoInset, pageHeight);
    pages.Paginate(store, doubleSpacing);
    for (int i = 1; i <= store.ChunkCount; ++i)
        FUZZ_CHECK(pages.Count(i) ==
                       static_cast<int>(WrapLines(store.Processed(i), width, widths).size()),
                   "the pages count the breaker's lines");
    CheckPages(pages, store, doubleSpacing);

    // A re-layout keeps a valid page; a spread written back as it is keeps the document.
    pages.GoToPage(page);
    pages.SetPageArea(width / 2 + 40, pageHeight + 20);
    pages.Paginate(store, doubleSpacing);
    CheckPages(pages, store, doubleSpacing);
    pages.GoToPage(page);
    const std::string before = Document(store);
    const Spread edit = pages.ComposeEdit(store);
    const std::vector<int> written = pages.WriteBack(store, edit.left, edit.right);
    FUZZ_CHECK(Document(store) == before, "an unchanged spread written back keeps the document");
    FUZZ_CHECK(!written.empty() && std::is_sorted(written.begin(), written.end()) &&
                   written.front() >= 1 && written.back() <= store.ChunkCount,
               "the chunks written are chunks of the document");
    pages.Paginate(store, doubleSpacing);
    CheckPages(pages, store, doubleSpacing);
    return 0;
}
