/*
 * Carries out the schedule the header lays out: timer callbacks and probe replies call back into
 * this object, and each verdict ends in ShowStore or ShowError, both of which stop the retry so
 * RetryReplied does not restart it.
 */
#include "kiosk/engine/StoreCheck.h"

#include "kiosk/engine/StorePages.h"

namespace pageloom {

StoreCheck::StoreCheck(Clock& clock, HttpClient& client, StoreView& view, ErrorPage page)
    : client_(client), view_(view), page_(std::move(page)),
      timer1_(clock.CreateTimer([this] { Timer1Timer(); })),
      timer2_(clock.CreateTimer([this] { Timer2Timer(); })),
      timer3_(clock.CreateTimer([this] { Timer3Timer(); })),
      timer4_(clock.CreateTimer([this] { Timer4Timer(); })),
      self_(std::make_shared<StoreCheck*>(this)) {}

StoreCheck::~StoreCheck() = default;

FileStatus StoreCheck::FormShow() {
    if (FileStatus written = page_.Write(); !written)
        return written;
    view_.ShowLoading();
    StartRetry();
    timer2_->Start(WatchdogInterval);
    timer3_->Start(LateProbeDelay);
    return {};
}

FileStatus StoreCheck::Button10Click() {
    // Unlike FormShow, the retry is already running when the page is written, so a write error
    // does not stop the check.
    attempt_ = 1;
    view_.ShowLoading();
    StartRetry();
    return page_.Write();
}

void StoreCheck::Probe(std::function<void()> then) {
    client_.Send(HttpClient::Method::Head, StoreHomePath,
                 [self = std::weak_ptr<StoreCheck*>(self_), then](const HttpReply& reply) {
                     // The reply holds only a weak pointer, not this: after the check is destroyed
                     // the lock fails and neither status_ nor then is touched.
                     const std::shared_ptr<StoreCheck*> alive = self.lock();
                     if (!alive)
                         return;
                     // A reply without a response keeps the previous status, so an earlier 200
                     // from the late probe still counts.
                     if (reply.Received())
                         (*alive)->status_ = reply.statusLine;
                     if (then)
                         then();
                 });
}

void StoreCheck::StartRetry() {
    retrying_ = true;
    // A probe still out resumes the timer when its reply is in.
    if (!retryProbeOut_)
        timer1_->Start(RetryInterval);
}

void StoreCheck::StopRetry() {
    retrying_ = false;
    timer1_->Stop();
}

void StoreCheck::Timer1Timer() {
    // Stopped for each probe so at most one retry probe is out; RetryReplied starts it again while
    // retrying_ holds.
    timer1_->Stop();
    retryProbeOut_ = true;
    Probe([this] { RetryReplied(); });
}

void StoreCheck::RetryReplied() {
    retryProbeOut_ = false;
    // Without any response, attempts 1 to 3 leave status_ empty and nothing is shown; at attempt 4
    // the error page shows. A "HTTP/1.1 404 Not Found" response gives the error page at once.
    if (StatusOk())
        ShowStore();
    if (attempt_ == LastAttempt && status_.empty())
        ShowError();
    if (!StatusOk() && !status_.empty())
        ShowError();
    ++attempt_;
    timer4_->Start(AfterCheckDelay);
    if (retrying_)
        timer1_->Start(RetryInterval);
}

void StoreCheck::Timer4Timer() {
    // attempt_ is 5 only after the fourth reply, so this repeats the error only for a non-OK
    // response at that point.
    if (!StatusOk() && !status_.empty() && attempt_ == LastAttempt + 1)
        ShowError();
    timer4_->Stop();
}

void StoreCheck::Timer3Timer() {
    timer3_->Stop();
    Probe({});
}

void StoreCheck::Timer2Timer() {
    if (!StatusOk())
        ShowError();
    if (view_.LocationEmpty())
        ShowError();
}

void StoreCheck::ShowStore() {
    view_.ShowStore();
    StopRetry();
}

void StoreCheck::ShowError() {
    view_.ShowError(page_.Path());
    StopRetry();
}

} // namespace pageloom
