// The bookstore window (TForm1): the store server's pages in a web view, the nine page buttons
// of the menu on the left, and the local error page when the store cannot be reached. What it
// shows is decided by the StoreCheck; the window only does what the check asks.
#pragma once

#include "core/ports/Clock.h"
#include "core/ports/HttpClient.h"
#include "kiosk/engine/StoreCheck.h"
#include "kiosk/engine/StorePages.h"
#include "kiosk/engine/StoreView.h"
#include "widgets/OpenAddress.h"

#include <QWidget>

#include <array>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QWebEngineView;

namespace pageloom {

class StoreWebPage;

namespace kiosk {

class TForm1 : public QWidget, private StoreView {
public:
    // The store is `storeServer` ("http://host[:port]"), which `client` talks to; the error page
    // goes below `dataFolder`. `clock` and `client` must outlive the window. The check starts
    // when the window first shows. The web view stays on the store (StoreWebPage): a link to
    // another site goes to `openAddress` once the person agrees.
    TForm1(Clock& clock, HttpClient& client, const std::string& storeServer,
           const std::string& dataFolder, AddressOpener openAddress);

    QGroupBox* GroupBox1; // "菜单"
    // Button1..Button9: the store's pages (StorePages), enabled once the store is shown.
    std::array<QPushButton*, StorePages.size()> Buttons;
    QPushButton* Button10;       // "重新加载"
    QLabel* Panel1;              // "正在加载中，请稍后。。。。。。"
    QWebEngineView* WebBrowser1; // the store's pages or the error page

    // Button1Click..Button9Click: `button` (1..9) opens its page.
    void PageButtonClick(int button);
    // "重新加载": the check starts over.
    void Button10Click();

    const StoreCheck& Check() const { return check_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void OpenStorePage(const std::string& path);

    // What the check asks of the window.
    void ShowStore() override;
    void ShowError(const std::string& errorPage) override;
    void ShowLoading() override;
    bool LocationEmpty() const override;

    std::string server_;
    StoreWebPage* page_;
    StoreCheck check_;
    bool shown_ = false;
};

} // namespace kiosk
} // namespace pageloom
