#include "reader/about/TFormAbout.h"
#include "reader/about/TFormMoreName.h"
#include "reader/game/TFormGame.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace pageloom {
namespace {

class AboutTest : public BookFixture {
protected:
    // F1 on the book, the About box answered by `answer`; true when the credits came after it.
    bool CreditsAfter(TFormMain& book, const std::function<void(TFormAbout*)>& answer) {
        bool credits = false;
        ModalDriver<TFormAbout> about([&](TFormAbout* box) {
            box->activateWindow(); // its accelerators work in the active window only
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
            answer(box); // an accelerator clicks its button a moment later
        });
        QTimer poll; // the credits, if they come, are closed at once
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* more = qobject_cast<TFormMoreName*>(QApplication::activeModalWidget())) {
                credits = true;
                more->accept();
            }
        });
        poll.start(5);
        QTest::keyClick(&book, Qt::Key_F1);
        return credits;
    }
};

TEST_F(AboutTest, AltAOpensTheCreditsEnterAndEscDoNot) {
    const auto book = Start();
    EXPECT_TRUE(CreditsAfter(
        *book, [](TFormAbout* box) { QTest::keyClick(box, Qt::Key_A, Qt::AltModifier); }));
    Reactivate(*book);
    EXPECT_FALSE(
        CreditsAfter(*book, [](TFormAbout* box) { QTest::keyClick(box, Qt::Key_Return); }));
    Reactivate(*book);
    EXPECT_FALSE(
        CreditsAfter(*book, [](TFormAbout* box) { QTest::keyClick(box, Qt::Key_Escape); }));
}

TEST_F(AboutTest, TheMemoryFiguresComeFromTheSystemEachShowing) {
    int asked = 0;
    TFormAbout about(
        nullptr, "http://studio", {}, [] {},
        [&] {
            ++asked;
            return PhysicalMemory{2147483648ULL, 1024ULL * 5000};
        });
    QLocale::setDefault(QLocale(QLocale::English));
    about.show();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(about.LabelMemst->text(), "2,097,152 KB");
    EXPECT_EQ(about.LabelMemleft->text(), "5,000 KB");
    QLocale::setDefault(QLocale::system());
}

TEST_F(AboutTest, TheIconOpensTheGameAndTheStudioLinkItsAddress) {
    int games = 0;
    TFormAbout about(
        nullptr, "http://studio",
        [&](const std::string& a) {
            opened.push_back(a);
            return true;
        },
        [&] { ++games; });
    about.show();
    QTest::mouseClick(about.LabeliLikeWWW, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{"http://studio"});
    QTest::mouseDClick(about.Image1, Qt::LeftButton);
    EXPECT_EQ(games, 1);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// The book's About box leads to one game window, shown beside the book rather than over it.
TEST_F(AboutTest, TheBooksAboutPictureOpensOneModelessGame) {
    const auto book = Start();
    auto doubleClickPicture = [&] {
        ModalDriver<TFormAbout> about(
            [](TFormAbout* box) { QTest::mouseDClick(box->Image1, Qt::LeftButton); });
        QTest::keyClick(book.get(), Qt::Key_F1);
    };
    doubleClickPicture();
    const auto games = book->findChildren<TFormGame*>();
    ASSERT_EQ(games.size(), 1);
    EXPECT_TRUE(games[0]->isVisible());
    EXPECT_FALSE(games[0]->isModal());
    EXPECT_EQ(games[0]->windowTitle(), "隐藏游戏");
    games[0]->close();
    Reactivate(*book);
    doubleClickPicture();
    EXPECT_EQ(book->findChildren<TFormGame*>(), games);
    EXPECT_TRUE(games[0]->isVisible());
}

// Only the contributors' e-mail cells are links; typing changes no cell.
TEST_F(AboutTest, OnlyContributorsMailCellsOpenMail) {
    TFormMoreName credits(nullptr, [&](const std::string& a) {
        opened.push_back(a);
        return true;
    });
    credits.show();
    QTableWidget* grid = credits.AuthorInfo;
    ASSERT_EQ(grid->rowCount(), 13);
    EXPECT_EQ(grid->item(0, 2)->text(), "电子邮件");
    EXPECT_EQ(grid->item(8, 1)->text(), "GB码、BIG5码的自动识别");
    auto click = [&](int row, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    click(0, 2);
    click(3, 3);
    click(3, 0);
    EXPECT_TRUE(opened.empty());
    click(3, 2);
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:" + grid->item(3, 2)->text().toStdString()});
    grid->setCurrentCell(2, 1);
    QTest::keyClicks(grid, "xyz");
    EXPECT_EQ(grid->item(2, 1)->text(), "建议：行距加倍");
}

// Every cell shows its text whole, as the grid draws it (the text and a margin of the style's
// on each side, within the row's height), and the dialog shows the whole grid.
TEST_F(AboutTest, TheCreditsShowEveryCellWhole) {
    TFormMoreName credits(nullptr, [](const std::string&) { return true; });
    credits.show();
    QTableWidget* grid = credits.AuthorInfo;
    const QFontMetrics metrics(grid->font());
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    int cells = 0;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (const QTableWidgetItem* cell = grid->item(row, column)) {
                ++cells;
                EXPECT_LE(metrics.horizontalAdvance(cell->text()) + 2 * margin,
                          grid->columnWidth(column))
                    << cell->text().toStdString();
                EXPECT_LE(metrics.height(), grid->rowHeight(row)) << row;
            }
    EXPECT_EQ(cells, 9 * 4);
    // The grid is no narrower than its widths in the table, nor its rows lower than 17.
    const int widths[] = {70, 139, 146, 129};
    for (int column = 0; column < 4; ++column)
        EXPECT_GE(grid->columnWidth(column), widths[column]);
    EXPECT_GE(grid->rowHeight(12), 17);
    EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
    EXPECT_LE(grid->verticalHeader()->length(), grid->viewport()->height());
    EXPECT_TRUE(credits.rect().contains(grid->geometry()));
    auto* ok = credits.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(credits.rect().contains(ok->geometry()));
    EXPECT_FALSE(ok->geometry().intersects(grid->geometry()));
}

} // namespace
} // namespace pageloom
