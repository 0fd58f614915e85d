// The page as printed: read back from the pixels of the book, with the default settings and
// with the faces a reader may pick. Ink is what differs from the same book showing an empty
// document, so the book picture under the text does not count.
#include "core/text/Gbk.h"
#include "reader/search/TFormSearch.h"
#include "reader/window/FontSettings.h"

#include "BookFixture.h"
#include "GbkCharacters.h"
#include "ModalDriver.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <optional>

namespace pageloom {
namespace {

constexpr char16_t FullWidthSpace = 0x3000;

// Every punctuation mark and symbol of GBK (rows A1 to A9) but the full-width space.
QString GbkMarks() {
    return GbkCharacters(0xA1, 0xA9, 0xA1, 0xFE).remove(QChar(FullWidthSpace));
}

// A picture of the book and where its ink is.
class Printed {
public:
    Printed(const QImage& page, const QImage& paper) : page_(page), paper_(paper) {}
    bool Ink(int x, int y) const {
        const QRgb a = page_.pixel(x, y), b = paper_.pixel(x, y);
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))}) > 48;
    }
    // The first pixel row with ink in [top, bottom) between `left` and `right`, if any.
    std::optional<int> FirstInkRow(int left, int right, int top, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (Ink(x, y))
                    return y;
        return std::nullopt;
    }
    std::optional<int> LastInkRow(int left, int right, int top, int bottom) const {
        for (int y = bottom - 1; y >= top; --y)
            for (int x = left; x < right; ++x)
                if (Ink(x, y))
                    return y;
        return std::nullopt;
    }

private:
    QImage page_, paper_;
};

class PrintedPageTest : public BookFixture {
protected:
    QImage Grab(TFormMain& book) {
        return book.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The page font changed as the settings dialog changes it.
    void SetPageFont(TFormMain& book, const char* family, int points) {
        if (family)
            book.Options().PageFont.name = family;
        book.Options().PageFont.size = points;
        ApplyFlags flags;
        flags.page = true;
        book.Init_Setup(flags);
    }
    // The book's paper where the text goes: the same book on an empty document.
    QImage Paper(TFormMain& book) {
        book.ShowErrors(
            book.Session().OpenBatch({dir.Write("empty.txt", "")}, BatchSource::OpenDialog));
        return Grab(book);
    }
    void Open(TFormMain& book, const std::string& path) {
        const FileErrors errors = book.Session().OpenBatch({path}, BatchSource::OpenDialog);
        ASSERT_TRUE(errors.empty());
    }
    // Left edge of a page's text.
    static int PageLeft(TFormMain& book, int page) {
        return page == 1 ? book.Layout().Page1Left : book.Layout().Page2Left;
    }
    static void SkipWithoutFace(const char* family) {
        if (family && !QFontDatabase::hasFamily(family))
            GTEST_SKIP() << family
                         << " is not installed (Debian: fonts-noto-cjk, fonts-arphic-uming)";
    }
};

// Lines of GBK marks, each mark between full-width spaces, and lines of common characters and
// Latin, every line between empty ones: no row's ink may reach a neighbouring row, and no
// mark's ink the space beside it. At 9, 12 and 16 points in the default page font.
TEST_F(PrintedPageTest, EveryMarkStaysInsideItsRowAndItsCell) {
    QString text = "\n";
    const QString marks = GbkMarks();
    for (qsizetype i = 0; i < marks.size(); i += 5) {
        QString line;
        for (QChar mark : marks.mid(i, 5))
            line += QString(FullWidthSpace) + mark;
        text += line + "\n\n";
    }
    for (const char* line :
         {"的一是了我不人在他有这个", "上们来到时大地为子中你说", "灯鬱龜畫國乙亅口門",
          "jpqgy Hello World 2026", "“引号”「书名」（括号）"})
        text += QString(line) + "\n\n";
    const std::string novel =
        dir.Write("marks.txt", Utf8ToGbk(text.replace("\n", "\r\n").toStdString()));

    for (int points : {9, 12, 16}) {
        SCOPED_TRACE(std::to_string(points) + " pt");
        auto book = Start();
        SetPageFont(*book, nullptr, points);
        const QImage paper = Paper(*book);
        Open(*book, novel);
        const PageRows rows = book->Rows();
        const TextBand band = book->TextArea();
        const int width = book->Layout().PageWidth;
        const QFontMetricsF metrics(MakeFont(book->Options().PageFont));
        const Pagination& pages = book->Session().book.pages();
        int textRows = 0;
        for (int spread = 1; spread <= pages.YeCount(); spread += 2) {
            book->ChangeYe(spread);
            const Printed printed(Grab(*book), paper);
            for (int page = 1; page <= 2; ++page) {
                const int left = PageLeft(*book, page);
                const QStringList& lines = book->PageLines(page);
                for (int row = 0; row < pages.PageLines(); ++row) {
                    const int top = band.top + row * rows.pitch;
                    const QString line = row < lines.size() ? lines[row] : QString();
                    if (line.isEmpty()) {
                        EXPECT_EQ(printed.FirstInkRow(left, left + width, top, top + rows.pitch),
                                  std::nullopt)
                            << "ink in the empty row " << row << " of page " << spread + page - 1;
                        continue;
                    }
                    ++textRows;
                    EXPECT_LE(metrics.horizontalAdvance(line), width)
                        << "a mark hangs past the page";
                    EXPECT_NE(printed.FirstInkRow(left, left + width, top, top + rows.pitch),
                              std::nullopt)
                        << "no ink in row " << row << " of page " << spread + page - 1;
                    for (qsizetype k = 0; k < line.size(); ++k) {
                        if (line[k] != QChar(FullWidthSpace))
                            continue;
                        // The space's cell less the pixel at each edge a neighbour's smoothing
                        // may tint.
                        const int from =
                            left +
                            static_cast<int>(std::ceil(metrics.horizontalAdvance(line.left(k)))) +
                            1;
                        const int to =
                            left + static_cast<int>(metrics.horizontalAdvance(line.left(k + 1))) -
                            1;
                        EXPECT_EQ(printed.FirstInkRow(from, to, top, top + rows.pitch),
                                  std::nullopt)
                            << "ink beside "
                            << (k > 0 ? line.mid(k - 1, 1) : QString()).toStdString() << " and "
                            << line.mid(k + 1, 1).toStdString();
                    }
                }
            }
        }
        EXPECT_GT(textRows, marks.size() / 5) << "every line of marks was looked at";
    }
}

struct GuideCase {
    const char* family;
    bool doubleSpacing;
};

class GuideOnItsRow : public PrintedPageTest, public testing::WithParamInterface<GuideCase> {};

// A search hit puts the guide under the row that shows it, in the white between that row's ink
// and the next row's, with either face and with double spacing; the down key moves it on to the
// next line's row the same way.
TEST_P(GuideOnItsRow, AHitAndTheGuideLandOnTheRowTheyName) {
    const auto [family, doubleSpacing] = GetParam();
    SkipWithoutFace(family);
    std::string novel;
    for (int i = 1; i <= 300; ++i)
        novel += (i == 140 ? "他找到了那根针needle，就在这里。"
                           : "第" + std::to_string(i) + "行，灯下读书。") +
                 std::string("\r\n");
    auto book = Start();
    book->Options().switches.HangD = doubleSpacing;
    SetPageFont(*book, family, 12);
    const QImage paper = Paper(*book);
    Open(*book, dir.Write("novel.txt", Utf8ToGbk(novel)));

    ModalDriver<TFormSearch> search([](TFormSearch* form) {
        form->EditFindText->setEditText("needle");
        QTest::keyClick(form->EditFindText, Qt::Key_Return);
    });
    QTest::keyClick(book.get(), Qt::Key_F3, Qt::ControlModifier);
    Reactivate(*book);

    const PageRows rows = book->Rows();
    const TextBand band = book->TextArea();
    for (int step = 0; step < 2; ++step) {
        const UnderlineGuide guide = book->Guide();
        const int page = guide.onRightPage ? 2 : 1;
        const QStringList& lines = book->PageLines(page);
        // With double spacing every line is followed by an empty row.
        const int row = doubleSpacing ? 2 * guide.line - 2 : guide.line - 1;
        ASSERT_LT(row + 1, lines.size());
        if (step == 0) {
            EXPECT_TRUE(lines[row].contains("needle")) << lines[row].toStdString();
        }
        const int nextRow = doubleSpacing ? row + 2 : row + 1;

        const int left = PageLeft(*book, page), right = left + book->Layout().PageWidth;
        book->Options().switches.UnderLine = false;
        const QImage text = Grab(*book);
        book->Options().switches.UnderLine = true;
        const Printed ink(text, paper), guideInk(Grab(*book), text);
        const int rowTop = band.top + row * rows.pitch, nextTop = band.top + nextRow * rows.pitch;
        const std::optional<int> drawn =
            guideInk.FirstInkRow(left, right, band.top, band.top + band.height);
        const std::optional<int> rowInk = ink.LastInkRow(left, right, rowTop, rowTop + rows.pitch);
        const std::optional<int> nextInk =
            ink.FirstInkRow(left, right, nextTop, nextTop + rows.pitch);
        ASSERT_TRUE(drawn && rowInk && nextInk);
        EXPECT_GT(*drawn, *rowInk) << "the guide is under the ink of line " << guide.line;
        EXPECT_LT(*drawn, *nextInk) << "the guide is above the ink of the next line";
        QTest::keyClick(book.get(), Qt::Key_Down);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, GuideOnItsRow,
                         testing::Values(GuideCase{"Noto Serif CJK SC", false},
                                         GuideCase{"Noto Serif CJK SC", true},
                                         GuideCase{"AR PL UMing CN", false},
                                         GuideCase{"AR PL UMing CN", true}),
                         [](const testing::TestParamInfo<GuideCase>& info) {
                             std::string name = info.param.family;
                             std::erase(name, ' ');
                             return name + (info.param.doubleSpacing ? "DoubleSpacing" : "");
                         });

// At every size from 9 to 20 points, with the numbers at the bottom and at the top, half a row of
// white at least lies between the text and each page number, and no line is cut.
TEST_F(PrintedPageTest, PageNumbersHaveABandOfTheirOwn) {
    auto book = Start({Novel("a.txt", 2000)});
    for (const char* position : {"12", "21"}) {
        book->Options().Ye1Position = position;
        book->Options().Ye2Position = position;
        for (int points = 9; points <= 20; ++points) {
            SCOPED_TRACE(std::string(position) + " " + std::to_string(points) + " pt");
            book->Options().YeFont.size = points;
            SetPageFont(*book, nullptr, points);
            const PageRows rows = book->Rows();
            const TextBand band = book->TextArea();
            const int lines = book->Session().book.pages().PageLines();
            EXPECT_EQ(book->PageLines(1).size(), lines);
            const int textBottom = band.top + lines * rows.pitch;
            EXPECT_LE(textBottom, band.top + band.height);
            const int numberHeight = QFontMetrics(MakeFont(book->Options().YeFont)).height();
            const int white = (rows.pitch + 1) / 2;
            for (int page = 1; page <= 2; ++page) {
                const int numberTop = book->PageNumberPlace(page).y();
                if (position[1] == '1')
                    EXPECT_GE(band.top - (numberTop + numberHeight), white);
                else
                    EXPECT_GE(numberTop - textBottom, white);
            }
        }
    }
}

// A new page font lays the spread on show out anew: the lines are the new pagination's, every
// one fits the page and the rows fit the page, from 12 to 16 points and from 16 to 20.
TEST_F(PrintedPageTest, AFontChangeLaysOutTheSpreadOnShow) {
    std::string text;
    for (int i = 1; i <= 400; ++i)
        text += "第" + std::to_string(i) +
                "行。夜深了，青灯如豆，他合上书卷，轻声说道：“明天再读吧。”\r\n";
    auto book = Start({dir.Write("novel.txt", Utf8ToGbk(text))});
    book->ChangeYe(21);
    for (int points : {16, 20, 12}) {
        SCOPED_TRACE(std::to_string(points) + " pt");
        const Pagination& pages = book->Session().book.pages();
        const double place = double(pages.CurYe()) / pages.YeCount();
        SetPageFont(*book, nullptr, points);
        EXPECT_EQ(pages.CurYe() % 2, 1);
        EXPECT_NEAR(double(pages.CurYe()) / pages.YeCount(), place, 2.0 / pages.YeCount());
        const QFontMetricsF metrics(MakeFont(book->Options().PageFont));
        EXPECT_EQ(book->PageLines(1).join("\r\n") + "\r\n",
                  QString::fromStdString(GbkToUtf8(book->Session().book.LabelPage1())));
        EXPECT_EQ(book->PageLines(1).size(), pages.PageLines());
        EXPECT_LE(pages.PageLines() * book->Rows().pitch, book->TextArea().height);
        for (int page = 1; page <= 2; ++page)
            for (const QString& line : book->PageLines(page))
                EXPECT_LE(metrics.horizontalAdvance(line), book->Layout().PageWidth)
                    << line.toStdString();
    }
}

} // namespace
} // namespace pageloom
