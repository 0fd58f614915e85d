#include "kiosk/engine/StoreCheck.h"

#include "FakeHttpClient.h"
#include "ManualClock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pageloom {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char Ok[] = "HTTP/1.1 200 OK";
constexpr char NoResponse[] = "";

// The window as the check sees it, starting as designed: buttons enabled, "重新加载" and the
// panel visible, nothing opened.
struct RecordingView : StoreView {
    void ShowStore() override {
        shown.push_back("store");
        buttonsEnabled = true;
        reloadVisible = panelVisible = false;
        location = "http://127.0.0.1/V2/";
    }
    void ShowError(const std::string& errorPage) override {
        shown.push_back("error");
        reloadVisible = true;
        panelVisible = false;
        location = errorPage;
    }
    void ShowLoading() override {
        shown.push_back("loading");
        buttonsEnabled = reloadVisible = false;
        panelVisible = true;
    }
    bool LocationEmpty() const override { return location.empty(); }

    std::vector<std::string> shown;
    bool buttonsEnabled = true;
    bool reloadVisible = true;
    bool panelVisible = true;
    std::string location;
};

using Shown = std::vector<std::string>;

class StoreCheckTest : public testing::Test {
protected:
    // FormShow, and the first retry probe sent.
    void Start() {
        ASSERT_TRUE(check.FormShow().ok());
        clock.Advance(1ms);
        ASSERT_EQ(client.sent.size(), 1u);
    }
    int Sent() const { return static_cast<int>(client.sent.size()); }
    std::string ErrorPageFile() const { return ReadFileBytes(dir.path() / "kiosk/error.htm"); }

    TempDir dir;
    ManualClock clock;
    FakeHttpClient client;
    RecordingView view;
    StoreCheck check{clock, client, view, ErrorPage(dir.path().string())};
};

TEST_F(StoreCheckTest, NothingRunsBeforeTheWindowShows) {
    clock.Advance(60s);
    EXPECT_EQ(Sent(), 0);
    EXPECT_EQ(clock.ActiveTimers(), 0);
    EXPECT_TRUE(view.shown.empty());
    EXPECT_EQ(check.StatusText(), "");
    EXPECT_EQ(check.Attempt(), 1);
}

TEST_F(StoreCheckTest, AStoreThatAnswersOkIsShownAfterTheFirstProbe) {
    ASSERT_TRUE(check.FormShow().ok());
    EXPECT_EQ(ErrorPageFile(), ErrorPageText());
    EXPECT_EQ(view.shown, Shown{"loading"});
    EXPECT_FALSE(view.buttonsEnabled);
    EXPECT_TRUE(view.panelVisible);
    EXPECT_FALSE(view.reloadVisible);
    EXPECT_EQ(Sent(), 0); // the first probe waits for the retry timer
    clock.Advance(1ms);
    ASSERT_EQ(Sent(), 1);
    EXPECT_EQ(client.sent[0].method, HttpClient::Method::Head);
    EXPECT_EQ(client.sent[0].path, "/V2/");
    EXPECT_EQ(view.shown, Shown{"loading"}); // nothing before the reply

    client.Answer(Ok);
    EXPECT_EQ(view.shown, (Shown{"loading", "store"}));
    EXPECT_TRUE(view.buttonsEnabled);
    EXPECT_FALSE(view.panelVisible);
    EXPECT_FALSE(view.reloadVisible);
    EXPECT_EQ(check.StatusText(), Ok);
    EXPECT_EQ(check.Attempt(), 2);
    EXPECT_FALSE(check.Retrying());

    // Only the late probe follows; then the watchdog alone runs, and finds all well.
    clock.Advance(1s);
    EXPECT_EQ(Sent(), 2);
    client.Answer(Ok);
    clock.Advance(2min);
    EXPECT_EQ(Sent(), 2);
    EXPECT_EQ(clock.ActiveTimers(), 1);
    EXPECT_TRUE(check.WatchdogRunning());
    EXPECT_EQ(view.shown, (Shown{"loading", "store"}));
}

class StoreCheckAnswerTest : public StoreCheckTest,
                             public testing::WithParamInterface<const char*> {};

TEST_P(StoreCheckAnswerTest, AnyOtherResponseShowsTheErrorPageAtOnce) {
    Start();
    client.Answer(GetParam());
    EXPECT_EQ(view.shown, (Shown{"loading", "error"}));
    EXPECT_EQ(view.location, check.Page().Path());
    EXPECT_TRUE(view.reloadVisible);
    EXPECT_FALSE(view.panelVisible);
    EXPECT_FALSE(view.buttonsEnabled); // the page buttons keep their state
    EXPECT_EQ(check.StatusText(), GetParam());
    EXPECT_FALSE(check.Retrying());
    clock.Advance(998ms); // up to the late probe
    EXPECT_EQ(Sent(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, StoreCheckAnswerTest,
                         testing::Values("HTTP/1.1 404 Not Found", "HTTP/1.0 200 OK",
                                         "HTTP/1.1 200 Ok", "HTTP/1.1 200 OK ",
                                         "HTTP/1.1 500 Internal Server Error",
                                         "HTTP/1.1 302 Found"));

TEST_F(StoreCheckTest, AStoreThatNeverAnswersGetsFourProbesThenTheErrorPage) {
    ASSERT_TRUE(check.FormShow().ok());
    for (int attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(check.Attempt(), attempt);
        clock.Advance(1ms);
        ASSERT_EQ(Sent(), attempt);
        clock.Advance(100ms); // no second probe while one is out
        EXPECT_EQ(Sent(), attempt);
        EXPECT_EQ(view.shown, Shown{"loading"});
        client.Answer(NoResponse);
        EXPECT_EQ(check.StatusText(), "");
    }
    EXPECT_EQ(view.shown, (Shown{"loading", "error"}));
    EXPECT_EQ(check.Attempt(), 5);
    EXPECT_FALSE(check.Retrying());
    clock.Advance(500ms); // before the late probe
    EXPECT_EQ(Sent(), 4);
    EXPECT_EQ(view.shown, (Shown{"loading", "error"}));
}

TEST_F(StoreCheckTest, TheLateProbeWaitsBehindTheRetryProbeAndOnlyUpdatesTheStatus) {
    Start();
    clock.Advance(1s); // the retry probe is still out when the late probe is asked for
    ASSERT_EQ(Sent(), 2);
    EXPECT_EQ(client.Waiting(), 2);
    EXPECT_EQ(check.Attempt(), 1);

    client.Answer(NoResponse); // the retry's
    EXPECT_EQ(check.Attempt(), 2);
    clock.Advance(1ms); // the next retry probe queues behind the late one
    EXPECT_EQ(Sent(), 3);
    client.Answer("HTTP/1.1 503 Service Unavailable"); // the late probe's
    EXPECT_EQ(check.StatusText(), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(view.shown, Shown{"loading"});
    EXPECT_TRUE(check.Retrying());

    client.Answer(Ok); // the retry's
    EXPECT_EQ(view.shown, (Shown{"loading", "store"}));
    clock.Advance(5s);
    EXPECT_EQ(Sent(), 3);
}

TEST_F(StoreCheckTest, AProbeWithoutResponseKeepsTheLastStatus) {
    Start();
    clock.Advance(1s);
    client.Answer(NoResponse);             // retry 1
    client.Answer("HTTP/1.1 404 Missing"); // the late probe
    clock.Advance(1ms);
    client.Answer(NoResponse); // retry 2 got nothing: the 404 stands and gives up
    EXPECT_EQ(check.StatusText(), "HTTP/1.1 404 Missing");
    EXPECT_EQ(view.shown, (Shown{"loading", "error"}));
}

// Timer4 looks again 1 ms after each retry reply, and at the fifth count gives up on a store
// whose status turned bad meanwhile (here through the late probe, queued behind the retry's).
TEST(StoreCheckAfterCheck, GivesUpOnABadStatusOnlyAfterTheFourthAttempt) {
    for (const int silentAttempts : {0, 3}) {
        SCOPED_TRACE(silentAttempts);
        TempDir dir;
        ManualClock clock;
        FakeHttpClient client;
        RecordingView view;
        StoreCheck check(clock, client, view, ErrorPage(dir.path().string()));
        ASSERT_TRUE(check.FormShow().ok());
        for (int attempt = 1; attempt <= silentAttempts; ++attempt) {
            clock.Advance(1ms);
            client.Answer(NoResponse);
        }
        clock.Advance(1s);
        ASSERT_EQ(client.Waiting(), 2);
        client.Answer(Ok);
        client.Answer("HTTP/1.1 500 Internal Server Error");
        EXPECT_EQ(view.shown, (Shown{"loading", "store"}));
        clock.Advance(1ms);
        EXPECT_EQ(view.shown.back(), silentAttempts == 3 ? "error" : "store");
    }
}

TEST_F(StoreCheckTest, ReloadStartsOverAndShowsTheStoreOnceItAnswers) {
    Start();
    client.Answer("HTTP/1.1 404 Not Found");
    ASSERT_EQ(view.shown.back(), "error");
    clock.Advance(1s);
    client.Answer("HTTP/1.1 404 Not Found"); // the late probe
    dir.Write("kiosk/error.htm", "changed meanwhile");

    EXPECT_TRUE(check.Button10Click().ok());
    EXPECT_EQ(ErrorPageFile(), ErrorPageText());
    EXPECT_EQ(view.shown.back(), "loading");
    EXPECT_FALSE(view.buttonsEnabled);
    EXPECT_FALSE(view.reloadVisible);
    EXPECT_TRUE(view.panelVisible);
    EXPECT_EQ(check.Attempt(), 1);
    EXPECT_TRUE(check.Retrying());

    clock.Advance(1ms);
    ASSERT_EQ(Sent(), 3);
    client.Answer(Ok);
    EXPECT_EQ(view.shown, (Shown{"loading", "error", "loading", "store"}));
    EXPECT_TRUE(view.buttonsEnabled);
    clock.Advance(10s); // the late probe is not repeated
    EXPECT_EQ(Sent(), 3);
    EXPECT_TRUE(check.WatchdogRunning());
}

TEST_F(StoreCheckTest, ReloadGivesAStoreThatNeverAnswersFourMoreProbes) {
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "重新加载" : "FormShow");
        ASSERT_TRUE((reload ? check.Button10Click() : check.FormShow()).ok());
        const int before = Sent();
        for (int attempt = 1; attempt <= 4; ++attempt) {
            clock.Advance(1ms);
            ASSERT_EQ(client.Waiting(), 1);
            client.Answer(NoResponse);
        }
        EXPECT_EQ(view.shown.back(), "error");
        clock.Advance(10ms);
        EXPECT_EQ(Sent() - before, 4);
        EXPECT_EQ(client.Waiting(), 0);
        clock.Advance(2s); // the late probe, the first time only
        if (!reload) {
            EXPECT_EQ(client.Waiting(), 1);
            client.Answer(NoResponse);
        }
        EXPECT_EQ(client.Waiting(), 0);
    }
}

// The watchdog runs every 30 s from the window's first show and is never stopped.
TEST(StoreCheckWatchdog, ShowsTheErrorPageWhenTheStoreIsNotWell) {
    struct Case {
        const char* name;
        const char* lateStatus;
        bool loseLocation;
        bool errorExpected;
    };
    const Case cases[] = {
        {"all well", Ok, false, false},
        {"the late probe got an error", "HTTP/1.1 503 Service Unavailable", false, true},
        {"the late probe got nothing", NoResponse, false, false},
        {"the web view has no address", Ok, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ManualClock clock;
        FakeHttpClient client;
        RecordingView view;
        StoreCheck check(clock, client, view, ErrorPage(dir.path().string()));
        ASSERT_TRUE(check.FormShow().ok());
        clock.Advance(1ms);
        client.Answer(Ok);
        clock.Advance(1s);
        client.Answer(c.lateStatus);
        if (c.loseLocation)
            view.location.clear();
        clock.Advance(28998ms);
        EXPECT_EQ(view.shown, (Shown{"loading", "store"}));
        clock.Advance(1ms);
        EXPECT_EQ(view.shown.back(), c.errorExpected ? "error" : "store");
        EXPECT_TRUE(check.WatchdogRunning());
    }
}

TEST_F(StoreCheckTest, TheWatchdogGivesUpOnAStoreThatKeepsItsProbesWaiting) {
    Start();
    clock.Advance(30s - 1ms);
    EXPECT_EQ(view.shown, (Shown{"loading", "error"}));
    EXPECT_FALSE(check.Retrying());
    // The reply that comes at last finds the retry stopped and the error page on show.
    client.Answer(NoResponse);
    clock.Advance(1s);
    EXPECT_EQ(Sent(), 2); // the retry probe and the late probe, no other
    EXPECT_EQ(view.shown.back(), "error");
    clock.Advance(30s);
    EXPECT_EQ(view.shown, (Shown{"loading", "error", "error"})); // again and again
}

TEST_F(StoreCheckTest, AnErrorPageThatCannotBeWrittenStopsTheStart) {
    fs::create_directories(dir.path() / "kiosk/error.htm/inside");
    const FileStatus shown = check.FormShow();
    ASSERT_FALSE(shown.ok());
    EXPECT_EQ(shown.error().file, check.Page().Path());
    EXPECT_TRUE(view.shown.empty()); // the buttons stay enabled
    EXPECT_EQ(clock.ActiveTimers(), 0);
    clock.Advance(60s);
    EXPECT_EQ(Sent(), 0);

    // "重新加载" still starts the check, and tells that the page is missing.
    EXPECT_FALSE(check.Button10Click().ok());
    EXPECT_TRUE(check.Retrying());
    clock.Advance(1ms);
    EXPECT_EQ(Sent(), 1);
}

TEST_F(StoreCheckTest, RepliesAfterTheCheckIsGoneAreIgnored) {
    auto gone = std::make_unique<StoreCheck>(clock, client, view, ErrorPage(dir.path().string()));
    ASSERT_TRUE(gone->FormShow().ok());
    clock.Advance(1ms);
    gone.reset();
    client.Answer(Ok);
    EXPECT_EQ(view.shown, Shown{"loading"});
}

} // namespace
} // namespace pageloom
