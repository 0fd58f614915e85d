#include "widgets/MessageBoxes.h"

#include "FifoTrap.h"
#include "ModalDriver.h"
#include "TempDir.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

// What a box showed, read while it was open.
struct ShownBox {
    qint64 openAfterMs = -1; // from the call to the box on screen
    qint64 callMs = -1;      // the whole call, until the box was closed
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QRect frame;     // the box on the screen
    QRect available; // the screen's available geometry
    QRect ok;        // "确定" in the box
    QRect inside;    // the box's own rectangle
};

ShownBox Show(const std::function<void()>& show) {
    ShownBox shown;
    QElapsedTimer clock;
    clock.start();
    ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
        shown.openAfterMs = clock.elapsed();
        shown.text = box->text();
        shown.format = box->textFormat();
        if (const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label"))
            shown.labelFormat = label->textFormat();
        shown.frame = box->frameGeometry();
        shown.available = box->screen()->availableGeometry();
        if (const QAbstractButton* ok = box->button(QMessageBox::Ok))
            shown.ok = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
        shown.inside = box->rect();
        box->done(QMessageBox::Ok);
    });
    show();
    shown.callMs = clock.elapsed();
    return shown;
}

class MessageBoxesTest : public testing::Test {
protected:
    TempDir dir;
};

// 2 MB names that name no file: words as a long command line gives them, one word that cannot
// be broken, and 200,000 lines.
TEST_F(MessageBoxesTest, AHugeNameIsCutInTheMiddleAndTheBoxFitsTheScreenAtOnce) {
    const auto repeat = [](const QString& piece, int times) {
        QString text;
        text.reserve(piece.size() * times);
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"words", "/书/起点 " + repeat("abcdefghi ", 200'000) + "终点.txt"},
        {"one word", "/书/起点" + repeat("x", 2'000'000) + "终点.txt"},
        {"lines", "/书/起点\n" + repeat("line line\n", 200'000) + "终点.txt"},
    };
    for (const auto& c : cases) {
        CapturedStderr err(dir.path() / "stderr");
        const ShownBox box = Show([&] {
            ShowFileError(nullptr,
                          FileError::Failed("打开文件", c.name.toStdString(), "文件不存在。"));
        });
        EXPECT_LT(box.openAfterMs, 2000) << c.what;
        EXPECT_LT(box.callMs, 3000) << c.what;
        EXPECT_TRUE(box.available.contains(box.frame))
            << c.what << ": " << box.frame.width() << "x" << box.frame.height();
        EXPECT_TRUE(box.inside.contains(box.ok)) << c.what;
        const qsizetype start = box.text.indexOf("打开文件 /书/起点");
        const qsizetype cut = box.text.indexOf("…");
        const qsizetype end = box.text.lastIndexOf("终点.txt 失败！");
        EXPECT_EQ(start, 0) << c.what;
        EXPECT_LT(start, cut) << c.what;
        EXPECT_LT(cut, end) << c.what;
        EXPECT_LT(box.text.size(), 2000) << c.what;
        EXPECT_NE(err.Text().find(c.name.toStdString()), std::string::npos) << c.what;
    }
}

// Names are shown as the characters they are: no bold, and no picture loaded from a file, which
// for a FIFO would block for good.
TEST_F(MessageBoxesTest, TheTextIsPlainText) {
    const FifoTrap fifo(dir.path());
    for (const QString& name :
         {QString("<b>x</b>"), "<img src=\"" + QString::fromStdString(fifo.path()) + "\">"}) {
        CapturedStderr err(dir.path() / "stderr");
        const QString text = "打开文件 " + name + " 失败！\r\n文件不存在。";
        const ShownBox box = Show([&] { ShowWarning(nullptr, text); });
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_EQ(box.labelFormat, Qt::PlainText);
        EXPECT_EQ(err.Text().find("打开文件"), std::string::npos) << "nothing was cut";
    }
    EXPECT_FALSE(fifo.Sprung());
}

} // namespace
} // namespace pageloom
