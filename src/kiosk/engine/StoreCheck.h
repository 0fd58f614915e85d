// Whether the store can be shown: probes of the store server decide between the store's pages
// and the local error page, while the window shows "正在加载中" and keeps painting.
//
// A probe is one HEAD of the home page; its reply comes later. The status text is the status
// line of the last response received, empty until one came (a probe without a response leaves
// it as it was); only "HTTP/1.1 200 OK" is OK.
//
// The timers, all from the clock and off until FormShow:
//   Timer1  the retry: every 1 ms a probe, paused until its reply is in, so it never has two
//           probes out; it stops when the store or the error page is shown.
//   Timer2  the watchdog: every 30 s the error page unless the status is OK and the web view
//           has an address; never stopped.
//   Timer3  the late probe, once, 1 s after FormShow: only updates the status text.
//   Timer4  the after-check, 1 ms after each retry reply.
// A non-OK response gives up at once; without any response the fourth retry attempt gives up
// and no fifth probe is made.
#pragma once

#include "core/files/FileError.h"
#include "core/ports/Clock.h"
#include "core/ports/HttpClient.h"
#include "kiosk/engine/ErrorPage.h"
#include "kiosk/engine/StoreView.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace pageloom {

inline constexpr char StoreOkStatus[] = "HTTP/1.1 200 OK";

class StoreCheck {
public:
    static constexpr std::chrono::milliseconds RetryInterval{1};
    static constexpr std::chrono::milliseconds WatchdogInterval{30000};
    static constexpr std::chrono::milliseconds LateProbeDelay{1000};
    static constexpr std::chrono::milliseconds AfterCheckDelay{1};
    // The attempt at which a store that never answered is given up.
    static constexpr int LastAttempt = 4;

    // `clock`, `client` and `view` must outlive the check. Replies that come after the check
    // is destroyed are ignored.
    StoreCheck(Clock& clock, HttpClient& client, StoreView& view, ErrorPage page);
    ~StoreCheck();
    StoreCheck(const StoreCheck&) = delete;
    StoreCheck& operator=(const StoreCheck&) = delete;

    // Once, when the window first shows: writes the error page, shows the loading state and
    // starts Timer1, Timer2 and Timer3. When the page cannot be written nothing else happens and
    // the error is returned.
    FileStatus FormShow();
    // "重新加载": back to attempt 1, the loading state, the retry timer, then the error page
    // written again (its error returned). The watchdog runs on; the late probe is not repeated.
    FileStatus Button10Click();

    // The status line of the last response received; empty before the first.
    const std::string& StatusText() const { return status_; }
    bool StatusOk() const { return status_ == StoreOkStatus; }
    // 1 at start and after "重新加载", one more after each retry attempt.
    int Attempt() const { return attempt_; }
    // The retry timer is on: running, or paused while its probe is out.
    bool Retrying() const { return retrying_; }
    bool WatchdogRunning() const { return timer2_->IsActive(); }
    const ErrorPage& Page() const { return page_; }

private:
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    // The rest of Timer1's tick, once its probe's reply is in.
    void RetryReplied();
    // Sends a probe; `then` runs once its reply has updated the status text.
    void Probe(std::function<void()> then);
    void StartRetry();
    void StopRetry();
    void ShowStore();
    void ShowError();

    HttpClient& client_;
    StoreView& view_;
    ErrorPage page_;
    std::string status_;
    int attempt_ = 1;
    bool retrying_ = false;
    bool retryProbeOut_ = false;
    std::unique_ptr<Timer> timer1_;
    std::unique_ptr<Timer> timer2_;
    std::unique_ptr<Timer> timer3_;
    std::unique_ptr<Timer> timer4_;
    // Replies hold a weak reference: once the check is gone they do nothing.
    std::shared_ptr<StoreCheck*> self_;
};

} // namespace pageloom
