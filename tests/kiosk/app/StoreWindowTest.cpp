/*
 * Tests the store window TForm1 against a fake HTTP client, a manual clock and a local page
 * server. It covers the window's fixed layout, what showing it starts, how the answer to the first
 * probe chooses between the store and the error page, and what happens when the error page cannot
 * be written. Each test shows a fresh window and advances the clock so the retry probe fires. It
 * then answers that probe through the fake client. The last test checks that PrepareWebEngine sets
 * the sandbox variable only for root, and it puts back the process environment it changed.
 */
#include "kiosk/app/StoreWindow.h"

#include "kiosk/app/WebEngineSetup.h"
#include "kiosk/engine/ErrorPage.h"

#include "FakeHttpClient.h"
#include "LocalPageServer.h"
#include "ManualClock.h"
#include "ModalDriver.h"
#include "TempDir.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <unistd.h>

namespace pageloom {
namespace {

// Before the test main makes the application, as the program's main does: Chromium refuses to
// start as root inside its sandbox.
[[maybe_unused]] const bool webEnginePrepared = (PrepareWebEngine(geteuid()), true);

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Passed as the probe's answer when the store should count as up. A 404 line brings up the error
// page, and an empty answer leaves the window waiting.
constexpr char Ok[] = "HTTP/1.1 200 OK";

class StoreWindowTest : public testing::Test {
protected:
    // The window is built with the server's address, so a server that failed to listen would make
    // every later check meaningless; the failed assert stops the test before its body.
    void SetUp() override { ASSERT_TRUE(server.Listening()); }

    // The window shown, and its start steps run.
    void Show() {
        // The start steps are queued by showing, not run at once. Without the processEvents call,
        // the checks after Show would see the window before the error page is written and the
        // timers start.
        kiosk.show();
        QApplication::processEvents();
    }
    // The first retry probe answered with `statusLine`.
    void AnswerFirstProbe(const std::string& statusLine) {
        // One millisecond of the manual clock is enough to fire the retry timer. The assert then
        // makes sure there is exactly one request to answer, so the answer cannot go to a missing
        // request or to one of two requests.
        clock.Advance(1ms);
        ASSERT_EQ(client.Waiting(), 1);
        client.Answer(statusLine);
    }
    // The page buttons that are enabled.
    int EnabledButtons() const {
        int enabled = 0;
        // isEnabled adds 0 or 1, so the count runs from 0 to 9.
        for (const QPushButton* button : kiosk.Buttons)
            enabled += button->isEnabled();
        return enabled;
    }
    // The window writes its error page under the folder it was given, in kiosk/error.htm.
    QString ErrorPageFile() const {
        return QString::fromStdString((dir.path() / "kiosk/error.htm").string());
    }

    TempDir dir;
    LocalPageServer server;
    ManualClock clock;
    FakeHttpClient client;
    // Members are built in the order they are declared, and the window takes the clock, the
    // client, the server's address and the folder when it is constructed. It must stay the last
    // member, or it would be handed objects not yet built.
    TForm1 kiosk{clock, client, server.Address(), dir.path().string()};
};

// Checks every widget's text and geometry as fixed numbers, so any change to the layout shows up
// here.
TEST_F(StoreWindowTest, TheWindowAsDesigned) {
    EXPECT_EQ(kiosk.windowTitle(), "在线书城");
    EXPECT_EQ(kiosk.size(), QSize(676, 342));
    // Equal minimum and maximum sizes keep the window from being resized, which matches the
    // missing maximize hint.
    EXPECT_EQ(kiosk.minimumSize(), kiosk.maximumSize());
    const Qt::WindowFlags flags = kiosk.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(kiosk.GroupBox1->title(), "菜单");
    EXPECT_EQ(kiosk.GroupBox1->geometry(), QRect(0, 0, 73, 342));
    const char* captions[] = {"主页", "玄幻", "武侠", "都市", "言情",
                              "穿越", "网游", "恐怖", "科幻"};
    // Each button sits 32 pixels below the one before, starting at y 24. The ninth (i 8) sits at
    // 24 + 256 = 280 and ends at 305, inside the group box's 342.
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
    // Before show there is no page and there are no timers: nothing starts until the window is
    // shown.
    EXPECT_TRUE(kiosk.WebBrowser1->url().isEmpty());
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST_F(StoreWindowTest, ShowingTheWindowWritesTheErrorPageAndWaitsForTheStore) {
    Show();
    // Showing the window centres it on the screen's available area.
    EXPECT_EQ(QRect(kiosk.pos(), kiosk.size()).center(),
              kiosk.screen()->availableGeometry().center());
    EXPECT_EQ(ReadFileBytes(ErrorPageFile().toStdString()), ErrorPageText());
    EXPECT_EQ(EnabledButtons(), 0);
    EXPECT_TRUE(kiosk.Panel1->isVisible());
    EXPECT_FALSE(kiosk.Button10->isVisible());
    EXPECT_EQ(clock.ActiveTimers(), 3); // retry, watchdog, late probe
    // An empty status line counts as neither up nor failed: the loading panel stays and no page
    // loads.
    AnswerFirstProbe("");
    EXPECT_TRUE(kiosk.Panel1->isVisible());
    EXPECT_TRUE(kiosk.WebBrowser1->url().isEmpty());
}

TEST_F(StoreWindowTest, AStoreThatAnswersIsShownAndEachButtonOpensItsPage) {
    Show();
    AnswerFirstProbe(Ok);
    EXPECT_EQ(EnabledButtons(), 9);
    EXPECT_FALSE(kiosk.Panel1->isVisible());
    EXPECT_FALSE(kiosk.Button10->isVisible());
    const QString store = QString::fromStdString(server.Address());
    EXPECT_EQ(kiosk.WebBrowser1->url(), QUrl(store + "/V2/"));

    const char* paths[] = {"/V2/",       "/V2/xh.htm", "/V2/wx.htm", "/V2/ds.htm", "/V2/yq.htm",
                           "/V2/cy.htm", "/V2/wy.htm", "/V2/kb.htm", "/V2/kh.htm"};
    for (int button = 9; button >= 1; --button) { // from the last, so 主页 is a change too
        QTest::mouseClick(kiosk.Buttons[button - 1], Qt::LeftButton);
        EXPECT_EQ(kiosk.WebBrowser1->url(), QUrl(store + paths[button - 1])) << button;
    }
}

// The one test that waits for the web view to load a page: the error page, from its file.
TEST_F(StoreWindowTest, AStoreThatFailsShowsTheErrorPageAndReloadStartsOver) {
    Show();
    // The spy is made before the answer, because the answer starts the load and an earlier load
    // signal would otherwise be missed.
    QSignalSpy loaded(kiosk.WebBrowser1, &QWebEngineView::loadFinished);
    AnswerFirstProbe("HTTP/1.1 404 Not Found");
    EXPECT_TRUE(kiosk.Button10->isVisible());
    EXPECT_FALSE(kiosk.Panel1->isVisible());
    EXPECT_EQ(EnabledButtons(), 0);
    EXPECT_EQ(kiosk.WebBrowser1->url(), QUrl::fromLocalFile(ErrorPageFile()));

    // Only this test waits on Chromium for a page, so its wait is long; a page that never loads
    // fails here with a message rather than a hang.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 30000))
        << "the web view never finished loading the error page";
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_EQ(kiosk.WebBrowser1->title(), "加载中。。。。"); // read as GB2312
    std::optional<QString> text;
    // toPlainText answers through a callback later, so the test waits until the optional is
    // filled.
    kiosk.WebBrowser1->page()->toPlainText([&](const QString& plain) { text = plain; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return text.has_value(); }, 10000));
    EXPECT_EQ(text->trimmed(), "提示：在线书库加载失败，请检查是否已连接互联网。");

    // The file is overwritten before the reload click. Finding ErrorPageText again afterwards
    // shows that reload writes the page anew rather than reusing what is on disk.
    dir.Write("kiosk/error.htm", "changed");
    QTest::mouseClick(kiosk.Button10, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(ErrorPageFile().toStdString()), ErrorPageText());
    EXPECT_FALSE(kiosk.Button10->isVisible());
    EXPECT_TRUE(kiosk.Panel1->isVisible());
    // The check restarts from its first attempt, so the next 1 ms advance sends a new first probe.
    EXPECT_EQ(kiosk.Check().Attempt(), 1);
    AnswerFirstProbe(Ok);
    EXPECT_EQ(EnabledButtons(), 9);
    EXPECT_FALSE(kiosk.Panel1->isVisible());
}

TEST_F(StoreWindowTest, AnErrorPageThatCannotBeWrittenIsReportedAndNothingStarts) {
    // A folder at the error page's path makes writing that file fail.
    fs::create_directories(dir.path() / "kiosk/error.htm/inside");
    QString message;
    {
        // The driver answers the box that comes up during Show. Its scope ends right after, so it
        // handles no other modal.
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            message = box->text();
            box->done(QMessageBox::Ok);
        });
        Show();
    }
    EXPECT_TRUE(message.contains("保存文件")) << message.toStdString();
    EXPECT_TRUE(message.contains(ErrorPageFile())) << message.toStdString();
    // After the failure the buttons stay enabled, no timer is running, and a minute later no
    // request has been sent: no probe ever starts.
    EXPECT_EQ(EnabledButtons(), 9);
    EXPECT_EQ(clock.ActiveTimers(), 0);
    clock.Advance(60s);
    EXPECT_TRUE(client.sent.empty());
}

TEST(PrepareWebEngine, RootRunsChromiumWithoutItsSandboxUnlessToldOtherwise) {
    constexpr char name[] = "QTWEBENGINE_DISABLE_SANDBOX";
    // The environment is shared by the whole process, and the window set-up above may already have
    // set this variable. It is saved here and put back at the end.
    const std::optional<QByteArray> before =
        qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    struct Case {
        uid_t euid;
        std::optional<QByteArray> set;
        std::optional<QByteArray> expected;
    };
    // Root with nothing set gets "1". A value already set is kept as it is. A user other than root
    // with nothing set leaves the variable unset.
    const Case cases[] = {
        {0, std::nullopt, "1"},
        {0, "0", "0"},
        {1000, std::nullopt, std::nullopt},
        {1000, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.euid);
        if (c.set)
            qputenv(name, *c.set);
        else
            qunsetenv(name);
        PrepareWebEngine(c.euid);
        EXPECT_EQ(qEnvironmentVariableIsSet(name), c.expected.has_value());
        EXPECT_EQ(qgetenv(name), c.expected.value_or(""));
    }
    if (before)
        qputenv(name, *before);
    else
        qunsetenv(name);
}

} // namespace
} // namespace pageloom
