/*
 * Builds the fixed-size About dialog and lays its labels out by hand. showEvent centres the box on
 * each showing and refreshes the memory figures through memory_. An event filter on the icon and
 * on the studio label turns a double click into the game and the label into a link. The off-screen
 * credits button ends the dialog with RetryResult, which the caller reads from exec.
 */
#include "reader/about/TFormAbout.h"

#include "reader/engine/text/MemoryText.h"
#include "reader/pictures/BuiltinPictures.h"
#include "widgets/Placement.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocument>

namespace pageloom {
namespace {

// Client area size. The credits button is placed just below it.
constexpr int ClientWidth = 324;
constexpr int ClientHeight = 237;

// The height defaults to one 16-pixel text line.
QLabel* Text(const QString& text, QWidget* parent, int x, int y, int width, int height = 16) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, height);
    return label;
}

QString Memory(std::uint64_t bytes) {
    // Uses the current locale's group separator, so figures are grouped the way the user's locale
    // writes them.
    return QString::fromStdString(MemoryText(bytes, QLocale().groupSeparator().toStdString()));
}

} // namespace

TFormAbout::TFormAbout(QWidget* owner, std::string studio, AddressOpener openAddress,
                       std::function<void()> showGame, std::function<PhysicalMemory()> memory)
    : QDialog(owner), Image1(new QLabel(this)), LabeliLikeWWW(Text("竹溪坊", this, 88, 138, 40)),
      LabelMemst(Text("", this, 170, 172, 140)), LabelMemleft(Text("", this, 170, 192, 140)),
      BtnOk(new QPushButton("确定", this)), BtnMoreName(new QPushButton("合作者(&A)", this)),
      studio_(std::move(studio)), openAddress_(std::move(openAddress)),
      showGame_(std::move(showGame)), memory_(std::move(memory)) {
    setWindowTitle("关于 青灯书屋");
    setFixedSize(ClientWidth, ClientHeight);
    QFont song("宋体");
    song.setPointSize(9);
    setFont(song);

    // The filter lets the icon's double click reach eventFilter.
    Image1->setPixmap(BookIcon().pixmap(32, 32));
    Image1->setGeometry(14, 14, 32, 32);
    Image1->installEventFilter(this);

    QLabel* title = Text("青灯书屋", this, 60, 6, 250, 56);
    QFont brush("隶书");
    brush.setPixelSize(48);
    brush.setBold(true);
    title->setFont(brush);
    QLabel* formerName = Text("PageLoom 长篇小说阅读器", this, 62, 66, 250);
    QFont bold = song;
    bold.setBold(true);
    formerName->setFont(bold);
    Text("版本 2.2  (build 201212222471c)", this, 20, 104, 290);
    Text("软件开发：", this, 20, 138, 68);

    LabeliLikeWWW->setStyleSheet("color: blue");
    LabeliLikeWWW->setCursor(Qt::PointingHandCursor);
    // The address from the settings file as it is: tooltips read markup, so escaped rich text.
    LabeliLikeWWW->setToolTip(Qt::convertFromPlainText(QString::fromStdString(studio_)));
    LabeliLikeWWW->installEventFilter(this);

    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(14, 162, 296, 4);
    Text("Windows的可用物理内存:", this, 20, 172, 150);
    Text("剩余物理内存:", this, 20, 192, 150);
    LabelMemst->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelMemleft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    BtnOk->setGeometry(124, 210, 75, 23);
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    // Below the client area: only Alt+A and Tab reach it.
    BtnMoreName->setGeometry(124, ClientHeight + 4, 75, 23);
    // done makes exec return RetryResult (2) instead of Accepted.
    connect(BtnMoreName, &QPushButton::clicked, this, [this] { done(RetryResult); });
}

void TFormAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Called after the base class, so centring uses the dialog as shown.
    CentreOnScreen(this);
    FormShow();
}

void TFormAbout::FormShow() {
    // Read at every showing, so the figures are current rather than those from construction.
    const PhysicalMemory memory = memory_();
    LabelMemst->setText(Memory(memory.total));
    LabelMemleft->setText(Memory(memory.available));
    QFont plain = LabeliLikeWWW->font();
    // Clears an underline left on the label from a previous showing.
    plain.setUnderline(false);
    LabeliLikeWWW->setFont(plain);
}

// The icon's double click opens the game; the studio's name is a link, underlined while the
// pointer is over it and the button not yet released.
bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    // The box closes as Accepted, so the caller does not go on to the credits.
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        showGame_();
        accept();
        return true;
    }
    if (watched != LabeliLikeWWW)
        return QDialog::eventFilter(watched, event);
    // The font is read, changed and set back, keeping the label's other font settings.
    QFont font = LabeliLikeWWW->font();
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        font.setUnderline(true);
        break;
    case QEvent::Leave:
        font.setUnderline(false);
        break;
    case QEvent::MouseButtonRelease:
        font.setUnderline(false);
        // The underline goes on any release, but only the left button opens the address.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            openAddress_(studio_);
        break;
    default:
        // Other event types leave the font untouched.
        return QDialog::eventFilter(watched, event);
    }
    LabeliLikeWWW->setFont(font);
    // False lets the label still receive the events it was shown.
    return false;
}

} // namespace pageloom
