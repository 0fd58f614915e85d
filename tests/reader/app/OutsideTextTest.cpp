// Texts from outside the program (names on the command line, bookmark names, addresses of the
// settings file) are shown as the characters they are, never as markup.

#include "reader/about/TFormAbout.h"
#include "widgets/ClickArea.h"

#include "BookFixture.h"
#include "FifoTrap.h"
#include "ModalDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

// What a tooltip shows: rich text as Qt draws it, anything else as it is.
QString ShownToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

class OutsideTextTest : public BookFixture {};

// A name that is markup loading a picture from a FIFO would block the start for good.
TEST_F(OutsideTextTest, ANameOnTheCommandLineIsShownAsItIs) {
    const FifoTrap fifo(dir.path());
    const QString name = "<img src=\"" + QString::fromStdString(fifo.path()) + "\">";
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    std::unique_ptr<TFormMain> book;
    {
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            text = box->text();
            format = box->textFormat();
            box->done(QMessageBox::Ok);
        });
        book = Start({"<img", "src=\"" + fifo.path() + "\">"});
    }
    EXPECT_TRUE(text.startsWith("打开文件 " + name + " 失败！")) << text.toStdString();
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_FALSE(fifo.Sprung());
}

TEST_F(OutsideTextTest, TheRibbonTipShowsTheBookmarkNameAsItIs) {
    auto book = Start({Novel("short.txt", 3)});
    {
        ModalDriver<QDialog> driver([](QDialog* box) { // the bookmark's name
            box->findChild<QLineEdit*>()->setText("<b>x</b> & y");
            box->accept();
        });
        QTest::keyClick(book.get(), Qt::Key_L);
    }
    ASSERT_EQ(book->Session().bookmarks.Entries().size(), 1u);
    QStringList tips;
    for (const QWidget* widget : book->findChildren<QWidget*>())
        if (dynamic_cast<const ClickArea*>(widget))
            tips << ShownToolTip(widget->toolTip());
    EXPECT_TRUE(tips.contains("<b>x</b> & y")) << tips.join(" | ").toStdString();
}

TEST_F(OutsideTextTest, TheStudioTipShowsTheAddressAsItIs) {
    const std::string address = "http://studio/?a=<b>x</b>&b=<img src=\"/dev/zero\">";
    TFormAbout about(
        nullptr, address, {}, [] {}, [] { return PhysicalMemory{}; });
    EXPECT_EQ(ShownToolTip(about.LabeliLikeWWW->toolTip()), QString::fromStdString(address));
}

} // namespace
} // namespace pageloom
