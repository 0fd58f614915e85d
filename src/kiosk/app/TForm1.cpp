/*
 * Builds the bookstore window by hand: a fixed 676×342 window with the menu group at the left, the
 * web view in the other 603 pixels, and a loading panel and reload button laid over the view. The
 * StoreCheck decides what shows, and its requests arrive through the four StoreView overrides.
 * These only switch the buttons, panel and reload button, and point the view at a store page or
 * the error file. The first show starts the check one event-loop turn later, the reload button
 * restarts it, and a file error from either appears in a box.
 */
#include "kiosk/app/TForm1.h"

#include "kiosk/app/StoreWebPage.h"

#include "widgets/MessageBoxes.h"
#include "widgets/Placement.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>

#include <utility>

namespace pageloom::kiosk {

// page_ takes WebBrowser1 as its Qt parent, which works because WebBrowser1 is declared, and so
// made, before page_; the check gets this window as its view.
TForm1::TForm1(Clock& clock, HttpClient& client, const std::string& storeServer,
               const std::string& dataFolder, AddressOpener openAddress)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      GroupBox1(new QGroupBox("菜单", this)), WebBrowser1(new QWebEngineView(this)),
      server_(storeServer),
      page_(new StoreWebPage(storeServer, std::move(openAddress), this, WebBrowser1)),
      check_(clock, client, *this, ErrorPage(dataFolder)) {
    setWindowTitle("在线书城");
    setFixedSize(676, 342);
    GroupBox1->setGeometry(0, 0, 73, 342);
    // Buttons count from 1 to match PageButtonClick; button k sits at y = 24 + 32·(k − 1), so the
    // ninth spans 280 to 305 inside the 342-high group.
    for (int button = 1; button <= static_cast<int>(Buttons.size()); ++button) {
        QPushButton*& b = Buttons[button - 1];
        b = new QPushButton(StorePages[button - 1].caption, GroupBox1);
        b->setGeometry(8, 24 + 32 * (button - 1), 57, 25);
        connect(b, &QPushButton::clicked, this, [this, button] { PageButtonClick(button); });
    }
    WebBrowser1->setPage(page_);
    WebBrowser1->setGeometry(73, 0, 603, 342);

    // Over the web view, in window coordinates.
    Panel1 = new QLabel("正在加载中，请稍后。。。。。。", this);
    Panel1->setGeometry(248, 136, 217, 41);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setAutoFillBackground(true);
    Button10 = new QPushButton("重新加载", this);
    Button10->setGeometry(336, 240, 57, 25);
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // showEvent comes again whenever the window is shown after being hidden; shown_ limits
    // centring and the check's start to the first time.
    if (shown_)
        return;
    shown_ = true;
    CentreOnScreen(this);
    // A box about the error page comes once the window is up.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TForm1::FormShow() {
    if (const FileStatus started = check_.FormShow(); !started)
        ShowFileError(this, started.error());
}

void TForm1::Button10Click() {
    if (const FileStatus written = check_.Button10Click(); !written)
        ShowFileError(this, written.error());
}

void TForm1::PageButtonClick(int button) {
    OpenStorePage(StorePages[button - 1].path);
}

void TForm1::OpenStorePage(const std::string& path) {
    WebBrowser1->setUrl(QUrl(QString::fromStdString(StoreAddress(server_, path))));
}

void TForm1::ShowStore() {
    for (QPushButton* button : Buttons)
        button->setEnabled(true);
    Button10->hide();
    Panel1->hide();
    OpenStorePage(StoreHomePath);
}

void TForm1::ShowError(const std::string& errorPage) {
    Button10->show();
    Panel1->hide();
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(errorPage));
    // The page must learn the error file before the view is pointed at it: JudgeStoreNavigation
    // refuses any local file other than the registered error page.
    page_->SetErrorPage(page);
    WebBrowser1->setUrl(page);
}

void TForm1::ShowLoading() {
    for (QPushButton* button : Buttons)
        button->setEnabled(false);
    Button10->hide();
    Panel1->show();
    Panel1->raise();
}

bool TForm1::LocationEmpty() const {
    // An empty address, as before any setUrl, makes the watchdog show the error page.
    return WebBrowser1->url().isEmpty();
}

} // namespace pageloom::kiosk
