#include "kiosk/app/StoreWebPage.h"

#include "widgets/MessageBoxes.h"

#include <QTimer>
#include <QWebEngineSettings>

#include <utility>

namespace pageloom {
namespace {

int PortOf(const QUrl& url) {
    return url.port(url.scheme() == "https" ? 443 : 80);
}

bool SameOrigin(const QUrl& a, const QUrl& b) {
    return a.isValid() && b.isValid() && a.scheme() == b.scheme() && !a.host().isEmpty() &&
           a.host() == b.host() && PortOf(a) == PortOf(b);
}

bool IsWeb(const QUrl& url) {
    return (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

} // namespace

StoreNavigation JudgeStoreNavigation(const QUrl& url, QWebEnginePage::NavigationType type,
                                     bool isMainFrame, const QUrl& store, const QUrl& errorPage) {
    if (IsWeb(url) && SameOrigin(url, store))
        return StoreNavigation::Load;
    if (url.isLocalFile() && !errorPage.isEmpty() &&
        url.adjusted(QUrl::RemoveFragment) == errorPage)
        return StoreNavigation::Load;
    // A frame inside a page that starts empty or with its own text stays in that page.
    if (!isMainFrame && url.scheme() == "about" &&
        (url.path() == "blank" || url.path() == "srcdoc"))
        return StoreNavigation::Load;
    if (isMainFrame && type == QWebEnginePage::NavigationTypeLinkClicked && IsWeb(url))
        return StoreNavigation::AskToOpen;
    return StoreNavigation::Refuse;
}

StoreWebPage::StoreWebPage(const std::string& storeServer, AddressOpener openAddress,
                           QWidget* window, QObject* parent)
    : QWebEnginePage(parent), store_(QString::fromStdString(storeServer)),
      openAddress_(std::move(openAddress)), window_(window) {
    // Qt WebEngine hands a link of a scheme Chromium does not know (mailto:, irc:, ...) to the
    // desktop after a click; here it goes nowhere.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

bool StoreWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    switch (JudgeStoreNavigation(url, type, isMainFrame, store_, errorPage_)) {
    case StoreNavigation::Load:
        return true;
    case StoreNavigation::AskToOpen:
        // Not inside Chromium's call: the question runs an event loop of its own.
        QTimer::singleShot(0, this, [this, url] { AskToOpen(url); });
        return false;
    case StoreNavigation::Refuse:
        break;
    }
    return false;
}

void StoreWebPage::AskToOpen(const QUrl& url) {
    if (asking_)
        return;
    asking_ = true;
    const bool open = AskOkCancel(window_, "这个链接不在在线书城之内：\n" + url.toDisplayString() +
                                               "\n要在浏览器中打开它吗？");
    asking_ = false;
    if (open)
        openAddress_(url.toString(QUrl::FullyEncoded).toStdString());
}

} // namespace pageloom
