/*
 * Tests kiosk::TForm1 with an opener callback that records addresses instead of passing them on.
 * It checks the layout, the start steps, the store and error-page paths, and a failed write of the
 * error page. It also checks the lines PrepareWebEngine writes whenever Chromium is to run without
 * its sandbox, and JudgeStoreNavigation's verdict for each kind of URL and navigation. The
 * StoreLinksTest tests then click for real in the web view on links served by a local server. They
 * load the home page, click a link that fills the page, wait, and look at what the desktop, the
 * opener and the message boxes saw.
 */
#include "kiosk/app/TForm1.h"

#include "kiosk/app/StoreWebPage.h"
#include "kiosk/app/WebEngineSetup.h"
#include "kiosk/engine/ErrorPage.h"

#include "FakeHttpClient.h"
#include "LocalPageServer.h"
#include "ManualClock.h"
#include "ModalDriver.h"
#include "TempDir.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace pageloom {
namespace {

// Before the test main makes the application, as the program's main does: Chromium refuses to
// start as root inside its sandbox.
[[maybe_unused]] const bool webEnginePrepared = (PrepareWebEngine(geteuid(), std::cerr), true);

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The status line that makes the probe count the store as up.
constexpr char Ok[] = "HTTP/1.1 200 OK";

// Each test builds a new window from these members, so no state carries from one test to the next.
class TForm1Test : public testing::Test {
protected:
    // The window is built from the server's address; a server that isn't listening ends the test
    // before its body runs.
    void SetUp() override { ASSERT_TRUE(server.Listening()); }

    // The window shown, and its start steps run.
    void Show() {
        // Runs the start steps queued by show(), so checks made after Show see them done.
        kiosk.show();
        QApplication::processEvents();
    }
    // The first retry probe answered with `statusLine`.
    void AnswerFirstProbe(const std::string& statusLine) {
        // Fires the first retry probe and makes sure exactly one request waits for its answer.
        clock.Advance(1ms);
        ASSERT_EQ(client.Waiting(), 1);
        client.Answer(statusLine);
    }
    // The page buttons that are enabled.
    int EnabledButtons() const {
        int enabled = 0;
        // Adds each button's enabled state as 0 or 1.
        for (const QPushButton* button : kiosk.Buttons)
            enabled += button->isEnabled();
        return enabled;
    }
    // The path where the window writes its error page, under the test's temporary folder.
    QString ErrorPageFile() const {
        return QString::fromStdString((dir.path() / "kiosk/error.htm").string());
    }

    TempDir dir;
    LocalPageServer server;
    ManualClock clock;
    FakeHttpClient client;
    std::vector<std::string> opened; // what the window asked the desktop to open
    // Declared after every member it uses, since members are built in declaration order. The
    // opener returns true to report the address as opened, and it records the address so tests can
    // check what the window asked for.
    kiosk::TForm1 kiosk{clock, client, server.Address(), dir.path().string(),
                        [this](const std::string& address) {
                            opened.push_back(address);
                            return true;
                        }};
};

// The same fixed layout as designed, checked widget by widget.
TEST_F(TForm1Test, TheWindowAsDesigned) {
    EXPECT_EQ(kiosk.windowTitle(), "在线书城");
    EXPECT_EQ(kiosk.size(), QSize(676, 342));
    EXPECT_EQ(kiosk.minimumSize(), kiosk.maximumSize());
    const Qt::WindowFlags flags = kiosk.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(kiosk.GroupBox1->title(), "菜单");
    EXPECT_EQ(kiosk.GroupBox1->geometry(), QRect(0, 0, 73, 342));
    const char* captions[] = {"主页", "玄幻", "武侠", "都市", "言情",
                              "穿越", "网游", "恐怖", "科幻"};
    // Buttons are 25 high and placed every 32 pixels from y 24, so the last one ends at 305,
    // within the 342-high group box.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(kiosk.Buttons[i]->text(), captions[i]);
        EXPECT_EQ(kiosk.Buttons[i]->parentWidget(), kiosk.GroupBox1);
        EXPECT_EQ(kiosk.Buttons[i]->geometry(), QRect(8, 24 + 32 * i, 57, 25));
    }
    EXPECT_EQ(kiosk.WebBrowser1->geometry(), QRect(73, 0, 603, 342));
    EXPECT_EQ(kiosk.Panel1->text(), "正在加载中，请稍后。。。。。。");
    EXPECT_EQ(kiosk.Panel1->geometry(), QRect(248, 136, 217, 41));
    EXPECT_EQ(kiosk.Button10->text(), "重新加载");
    EXPECT_EQ(kiosk.Button10->geometry(), QRect(336, 240, 57, 25));
    // Both lie over the web view, which shows nothing yet.
    EXPECT_EQ(kiosk.Panel1->parentWidget(), &kiosk);
    EXPECT_TRUE(kiosk.WebBrowser1->geometry().contains(kiosk.Panel1->geometry()));
    EXPECT_TRUE(kiosk.WebBrowser1->geometry().contains(kiosk.Button10->geometry()));
    // With no page set and no timers, the window does nothing until it is shown.
    EXPECT_TRUE(kiosk.WebBrowser1->url().isEmpty());
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST_F(TForm1Test, ShowingTheWindowWritesTheErrorPageAndWaitsForTheStore) {
    Show();
    EXPECT_EQ(QRect(kiosk.pos(), kiosk.size()).center(),
              kiosk.screen()->availableGeometry().center());
    EXPECT_EQ(ReadFileBytes(ErrorPageFile().toStdString()), ErrorPageText());
    EXPECT_EQ(EnabledButtons(), 0);
    EXPECT_TRUE(kiosk.Panel1->isVisible());
    EXPECT_FALSE(kiosk.Button10->isVisible());
    // The three timers start only once the window is shown.
    EXPECT_EQ(clock.ActiveTimers(), 3); // retry, watchdog, late probe
    // An empty answer changes nothing: the panel stays and no page loads.
    AnswerFirstProbe("");
    EXPECT_TRUE(kiosk.Panel1->isVisible());
    EXPECT_TRUE(kiosk.WebBrowser1->url().isEmpty());
}

TEST_F(TForm1Test, AStoreThatAnswersIsShownAndEachButtonOpensItsPage) {
    Show();
    AnswerFirstProbe(Ok);
    EXPECT_EQ(EnabledButtons(), 9);
    EXPECT_FALSE(kiosk.Panel1->isVisible());
    EXPECT_FALSE(kiosk.Button10->isVisible());
    const QString store = QString::fromStdString(server.Address());
    EXPECT_EQ(kiosk.WebBrowser1->url(), QUrl(store + "/V2/"));

    const char* paths[] = {"/V2/",       "/V2/xh.htm", "/V2/wx.htm", "/V2/ds.htm", "/V2/yq.htm",
                           "/V2/cy.htm", "/V2/wy.htm", "/V2/kb.htm", "/V2/kh.htm"};
    // Clicking from the ninth button down means the home button's click also changes the URL, from
    // xh.htm back to /V2/.
    for (int button = 9; button >= 1; --button) { // from the last, so 主页 is a change too
        QTest::mouseClick(kiosk.Buttons[button - 1], Qt::LeftButton);
        EXPECT_EQ(kiosk.WebBrowser1->url(), QUrl(store + paths[button - 1])) << button;
    }
}

// The one test that waits for the web view to load a page: the error page, from its file.
TEST_F(TForm1Test, AStoreThatFailsShowsTheErrorPageAndReloadStartsOver) {
    Show();
    // Made before the failed answer, so the error page's loadFinished is caught.
    QSignalSpy loaded(kiosk.WebBrowser1, &QWebEngineView::loadFinished);
    AnswerFirstProbe("HTTP/1.1 404 Not Found");
    EXPECT_TRUE(kiosk.Button10->isVisible());
    EXPECT_FALSE(kiosk.Panel1->isVisible());
    EXPECT_EQ(EnabledButtons(), 0);
    EXPECT_EQ(kiosk.WebBrowser1->url(), QUrl::fromLocalFile(ErrorPageFile()));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 30000))
        << "the web view never finished loading the error page";
    EXPECT_TRUE(loaded.first().first().toBool());
    // The title comes from the page read as GB2312, so it checks the page's charset as well as its
    // text.
    EXPECT_EQ(kiosk.WebBrowser1->title(), "加载中。。。。"); // read as GB2312
    std::optional<QString> text;
    kiosk.WebBrowser1->page()->toPlainText([&](const QString& plain) { text = plain; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return text.has_value(); }, 10000));
    EXPECT_EQ(text->trimmed(), "提示：在线书库加载失败，请检查是否已连接互联网。");

    // Spoiling the file first shows that the reload click rewrites the error page.
    dir.Write("kiosk/error.htm", "changed");
    QTest::mouseClick(kiosk.Button10, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(ErrorPageFile().toStdString()), ErrorPageText());
    EXPECT_FALSE(kiosk.Button10->isVisible());
    EXPECT_TRUE(kiosk.Panel1->isVisible());
    // Reload starts the check over at its first attempt.
    EXPECT_EQ(kiosk.Check().Attempt(), 1);
    AnswerFirstProbe(Ok);
    EXPECT_EQ(EnabledButtons(), 9);
    EXPECT_FALSE(kiosk.Panel1->isVisible());
}

TEST_F(TForm1Test, AnErrorPageThatCannotBeWrittenIsReportedAndNothingStarts) {
    // A folder where the error page should go makes its write fail.
    fs::create_directories(dir.path() / "kiosk/error.htm/inside");
    QString message;
    {
        // Closes the message box Show raises; the driver exists only while Show runs.
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            message = box->text();
            box->done(QMessageBox::Ok);
        });
        Show();
    }
    EXPECT_TRUE(message.contains("保存文件")) << message.toStdString();
    EXPECT_TRUE(message.contains(ErrorPageFile())) << message.toStdString();
    // The failed write leaves the buttons usable and starts no timers, and no probe is sent even
    // after a minute.
    EXPECT_EQ(EnabledButtons(), 9);
    EXPECT_EQ(clock.ActiveTimers(), 0);
    clock.Advance(60s);
    EXPECT_TRUE(client.sent.empty());
}

// The sandbox is never left silently: whenever Chromium will run without it, a line on standard
// error says so and why.
TEST(PrepareWebEngine, RootRunsChromiumWithoutItsSandboxUnlessToldOtherwiseAndSaysSo) {
    constexpr char name[] = "QTWEBENGINE_DISABLE_SANDBOX";
    constexpr char flags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
    // Tells an unset variable from one set to an empty value, which qgetenv alone cannot do, so
    // each can be put back as it was.
    const auto saved = [](const char* variable) {
        return qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable))
                                                   : std::nullopt;
    };
    const auto restore = [](const char* variable, const std::optional<QByteArray>& value) {
        if (value)
            qputenv(variable, *value);
        else
            qunsetenv(variable);
    };
    const std::optional<QByteArray> before = saved(name);
    const std::optional<QByteArray> flagsBefore = saved(flags);
    struct Case {
        uid_t euid;
        std::optional<QByteArray> set;
        QByteArray chromiumFlags;
        std::optional<QByteArray> expected;
        const char* why; // nullptr: the sandbox stays and nothing is said
    };
    // Any value of QTWEBENGINE_DISABLE_SANDBOX, even "0", is kept and reported. Flags holding
    // --no-sandbox are reported but do not set the variable. Only root with nothing set gets "1"
    // written.
    const Case cases[] = {
        {0, std::nullopt, "", "1", "started as root"},
        {0, "0", "", "0", "QTWEBENGINE_DISABLE_SANDBOX is set"}, // set at all turns it off
        {1000, std::nullopt, "", std::nullopt, nullptr},
        {1000, "1", "", "1", "QTWEBENGINE_DISABLE_SANDBOX is set"},
        {1000, std::nullopt, "--disable-gpu --no-sandbox", std::nullopt, "holds --no-sandbox"},
        {1000, std::nullopt, "--disable-gpu", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euid << " " << c.set.value_or("-").constData() << " "
                                        << c.chromiumFlags.constData());
        restore(name, c.set);
        // An empty flags field in a case means the flags variable is unset.
        restore(flags, c.chromiumFlags.isEmpty() ? std::nullopt : std::optional(c.chromiumFlags));
        // A stream of the test's own takes the place of standard error, so the lines can be read
        // back.
        std::ostringstream notes;
        PrepareWebEngine(c.euid, notes);
        EXPECT_EQ(qEnvironmentVariableIsSet(name), c.expected.has_value());
        EXPECT_EQ(qgetenv(name), c.expected.value_or(""));
        // A reason is required when the sandbox goes, and silence when it stays; an empty string
        // proves nothing was written.
        if (c.why) {
            EXPECT_NE(notes.str().find("without Chromium's sandbox"), std::string::npos)
                << notes.str();
            EXPECT_NE(notes.str().find(c.why), std::string::npos) << notes.str();
        } else {
            EXPECT_EQ(notes.str(), "");
        }
    }
    restore(name, before);
    restore(flags, flagsBefore);
}

TEST(StoreNavigation, OnlyTheStoreAndTheErrorPageLoadAndOnlyAClickedWebLinkIsOffered) {
    using Page = QWebEnginePage;
    // Store pages are matched by scheme, host and port. The error page is matched as one exact
    // local file.
    const QUrl store("http://127.0.0.1:8080");
    const QUrl errorPage = QUrl::fromLocalFile("/data/kiosk/error.htm");
    constexpr auto Load = StoreNavigation::Load;
    constexpr auto Ask = StoreNavigation::AskToOpen;
    constexpr auto Refuse = StoreNavigation::Refuse;
    // Store URLs load whatever their path, query or fragment and whatever the case of their
    // scheme. about:blank and about:srcdoc load only in subframes. Another site is offered only
    // for a link clicked in the main frame, and https, localhost and another port all count as
    // another site.
    const struct {
        const char* url;
        Page::NavigationType type;
        bool mainFrame;
        StoreNavigation verdict;
    } cases[] = {
        {"http://127.0.0.1:8080/V2/", Page::NavigationTypeTyped, true, Load},
        {"http://127.0.0.1:8080/V2/xh.htm?page=2#top", Page::NavigationTypeLinkClicked, true, Load},
        {"HTTP://127.0.0.1:8080/V2/", Page::NavigationTypeRedirect, true, Load},
        {"http://127.0.0.1:8080/ad.htm", Page::NavigationTypeOther, false, Load},
        {"file:///data/kiosk/error.htm", Page::NavigationTypeTyped, true, Load},
        {"about:blank", Page::NavigationTypeOther, false, Load},
        {"about:srcdoc", Page::NavigationTypeOther, false, Load},
        // Another site: offered to the browser when clicked, else nothing.
        {"http://127.0.0.1:8081/V2/", Page::NavigationTypeLinkClicked, true, Ask},
        {"https://127.0.0.1:8080/V2/", Page::NavigationTypeLinkClicked, true, Ask},
        {"http://localhost:8080/V2/", Page::NavigationTypeLinkClicked, true, Ask},
        {"http://example.com/", Page::NavigationTypeLinkClicked, false, Refuse},
        {"http://example.com/", Page::NavigationTypeRedirect, true, Refuse},
        {"http://example.com/", Page::NavigationTypeFormSubmitted, true, Refuse},
        {"http://example.com/", Page::NavigationTypeTyped, true, Refuse},
        // Other schemes and files: never.
        {"mailto:reader@example.com", Page::NavigationTypeLinkClicked, true, Refuse},
        {"irc://irc.example.net/pageloom", Page::NavigationTypeLinkClicked, true, Refuse},
        {"file:///etc/passwd", Page::NavigationTypeLinkClicked, true, Refuse},
        {"file:///data/kiosk/other.htm", Page::NavigationTypeTyped, true, Refuse},
        {"javascript:alert(1)", Page::NavigationTypeLinkClicked, true, Refuse},
        {"data:text/html,<b>x</b>", Page::NavigationTypeLinkClicked, true, Refuse},
        {"about:blank", Page::NavigationTypeTyped, true, Refuse},
        {"ftp://127.0.0.1:8080/", Page::NavigationTypeLinkClicked, true, Refuse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.url << " type " << c.type << " main " << c.mainFrame);
        // The verdict depends only on its arguments, so each row is checked without a web view.
        EXPECT_EQ(JudgeStoreNavigation(QUrl(c.url), c.type, c.mainFrame, store, errorPage),
                  c.verdict);
    }
    // Before the error page is known no file loads.
    EXPECT_EQ(JudgeStoreNavigation(QUrl("file:///"), Page::NavigationTypeTyped, true, store, {}),
              Refuse);
}

// What Qt handed to the desktop for it to open (QDesktopServices), for the schemes the desktop
// has programs for.
class DesktopOpens : public QObject {
    Q_OBJECT
public:
    // While this object lives, Qt sends any of these schemes to the slot named Open instead of to
    // the desktop. Because the slot is found by name, it must stay a slot and keep that name.
    DesktopOpens() {
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    // Removing the handlers keeps later tests from sending URLs to a destroyed object.
    ~DesktopOpens() override {
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }

private:
    static constexpr const char* Schemes[] = {"mailto", "irc", "file", "http", "https"};
};

// Answers every message box that comes up with `answer`, keeping its text.
class BoxAnswers {
public:
    // A modal box runs its own event loop, which still runs timers, so polling every 10 ms finds
    // the box and answers it without blocking the test.
    explicit BoxAnswers(QMessageBox::StandardButton answer) {
        QObject::connect(&poll_, &QTimer::timeout, [this, answer] {
            // Only message boxes are answered; any other modal widget is left alone.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                box->done(answer);
            }
        });
        poll_.start(10);
    }
    QStringList texts;

private:
    // Destroyed with this object, which stops the polling when the BoxAnswers leaves scope.
    QTimer poll_;
};

// The store's pages, served by the test, with one link that fills the page.
class StoreLinksTest : public TForm1Test {
protected:
    // With no margin and a block link 300 pixels high across the full width, the click at (100,
    // 100) always lands on the link.
    static std::string LinkPage(const std::string& href) {
        return "<html><head><title>links</title></head><body style=\"margin:0\">"
               "<a href=\"" +
               href + "\" style=\"display:block;width:100%;height:300px\">link</a></body></html>";
    }
    // The store's home page, holding a link to `href`, loaded: the store shown the first time,
    // "主页" after that.
    void ShowHomeWithLink(const std::string& href) {
        // The page is set before the load so the home page serves this link.
        server.SetPage("/V2/", LinkPage(href));
        QSignalSpy loaded(kiosk.WebBrowser1, &QWebEngineView::loadFinished);
        // The first call shows the window and answers the probe. Later calls load the home page
        // again through the 主页 button.
        if (kiosk.isVisible()) {
            QTest::mouseClick(kiosk.Buttons[0], Qt::LeftButton);
        } else {
            Show();
            // Clicks need a drawn window to land in the web view.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&kiosk));
            AnswerFirstProbe(Ok);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 30000));
        ASSERT_EQ(kiosk.WebBrowser1->url(), Home());
        // The "links" title shows that the served page itself loaded, not only that the URL
        // changed.
        ASSERT_EQ(kiosk.WebBrowser1->title(), "links");
    }
    // A left click on the link, as the person makes it, and time for whatever it starts.
    void ClickTheLink() {
        // Mouse events go to the view's focus proxy, the widget that carries the page's input; the
        // assert fails first if the view has none.
        QWidget* surface = kiosk.WebBrowser1->focusProxy();
        ASSERT_TRUE(surface);
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 100));
        // A refused navigation sends no signal to wait for, so a fixed wait gives any box, opening
        // or load time to happen.
        QTest::qWait(1500);
    }
    QUrl Home() const { return QUrl(QString::fromStdString(server.Address() + "/V2/")); }

    DesktopOpens desktop;
};

TEST_F(StoreLinksTest, MailChatAndFileLinksStartNothingAndStay) {
    for (const char* href :
         {"mailto:reader@example.com", "irc://irc.example.net/pageloom", "file:///etc/passwd"}) {
        SCOPED_TRACE(href);
        ShowHomeWithLink(href);
        // Answers with Ok any box that would otherwise block, so a box that should not appear is
        // recorded rather than stalling the test.
        BoxAnswers boxes(QMessageBox::Ok);
        // Cleared so each link is judged on its own click.
        desktop.urls.clear();
        ClickTheLink();
        EXPECT_TRUE(desktop.urls.isEmpty()) << desktop.urls.value(0).toString().toStdString();
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(boxes.texts.isEmpty());
        EXPECT_EQ(kiosk.WebBrowser1->url(), Home());
        EXPECT_EQ(kiosk.WebBrowser1->title(), "links");
    }
}

// A link to another site never loads in the store's view; the desktop's browser gets it only
// when the person agrees.
TEST_F(StoreLinksTest, AnotherSiteOpensInTheBrowserOnlyWhenAgreed) {
    // A second server on another port counts as another site.
    LocalPageServer other;
    ASSERT_TRUE(other.Listening());
    const std::string address = other.Address() + "/V2/";
    ShowHomeWithLink(address);
    // Cancel comes first and Ok second on the same page, so the only difference between the two
    // checks is the answer.
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        BoxAnswers boxes(answer);
        ClickTheLink();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(QString::fromStdString(address)))
            << boxes.texts[0].toStdString();
        EXPECT_EQ(opened, answer == QMessageBox::Ok ? std::vector<std::string>{address}
                                                    : std::vector<std::string>{});
        EXPECT_TRUE(desktop.urls.isEmpty());
        // Even when the person agrees, the view never requests the page; only the opener gets the
        // address.
        EXPECT_TRUE(other.Requested().empty());
        EXPECT_EQ(kiosk.WebBrowser1->url(), Home());
        EXPECT_EQ(kiosk.WebBrowser1->title(), "links");
    }
}

TEST_F(StoreLinksTest, TheStoresOwnLinksNavigate) {
    ShowHomeWithLink("/V2/xh.htm");
    QSignalSpy loaded(kiosk.WebBrowser1, &QWebEngineView::loadFinished);
    // Cancel would refuse any box, and the empty texts show that none came up for the store's own
    // link.
    BoxAnswers boxes(QMessageBox::Cancel);
    ClickTheLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 30000));
    EXPECT_EQ(kiosk.WebBrowser1->url(),
              QUrl(QString::fromStdString(server.Address() + "/V2/xh.htm")));
    // The title shows that the new page loaded from the server, not only that the URL changed.
    EXPECT_EQ(kiosk.WebBrowser1->title(), "/V2/xh.htm");
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace pageloom

#include "TForm1Test.moc"
