// The page of the bookstore's web view: it stays on the store. Pages of the store server and
// the local error page load; a link the person clicks to another web site may open in the
// desktop's browser once they agree; nothing else is followed, and no other program is started
// for a link (mail, chat and other schemes the desktop may have programs for).
#pragma once

#include "widgets/OpenAddress.h"

#include <QUrl>
#include <QWebEnginePage>

#include <string>

class QWidget;

namespace pageloom {

// What the store's web view does with a navigation.
enum class StoreNavigation {
    Load,      // the store server's pages, the error page, blank frames inside a page
    AskToOpen, // a link clicked to another http(s) site: the desktop's browser, if agreed
    Refuse,    // everything else, silently
};

// The verdict for a navigation to `url` of `type` in the main frame or a frame inside the page,
// for the store `store` ("http://host[:port]") and the local `errorPage` (a file address).
StoreNavigation JudgeStoreNavigation(const QUrl& url, QWebEnginePage::NavigationType type,
                                     bool isMainFrame, const QUrl& store, const QUrl& errorPage);

class StoreWebPage : public QWebEnginePage {
public:
    // `storeServer` as StoreAddress takes it. The question is asked over `window`, and an
    // address agreed to goes to `openAddress`; `window` must outlive the page.
    StoreWebPage(const std::string& storeServer, AddressOpener openAddress, QWidget* window,
                 QObject* parent);

    // The local file of the error page, from now on the one file the view may show.
    void SetErrorPage(const QUrl& errorPage) { errorPage_ = errorPage; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    // Asks whether to open `url` in the browser; one question at a time.
    void AskToOpen(const QUrl& url);

    QUrl store_;
    QUrl errorPage_;
    AddressOpener openAddress_;
    QWidget* window_;
    bool asking_ = false;
};

} // namespace pageloom
