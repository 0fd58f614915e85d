/*
 * Adapts the Clock port to Qt: Now reads the system clock, and each timer wraps a QTimer whose
 * timeout signal calls the handler on the event loop.
 */
#include "platform/QtClock.h"

#include <QTimer>

namespace pageloom {
namespace {

class QtTimer : public Timer {
public:
    explicit QtTimer(std::function<void()> onTimeout) {
        // The handler moves into the lambda, so the timer owns it and it dies with timer_.
        QObject::connect(&timer_, &QTimer::timeout,
                         [handler = std::move(onTimeout)] { handler(); });
    }
    void Start(std::chrono::milliseconds interval) override { timer_.start(interval); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

std::chrono::system_clock::time_point QtClock::Now() const {
    return std::chrono::system_clock::now();
}

std::unique_ptr<Timer> QtClock::CreateTimer(std::function<void()> onTimeout) {
    return std::make_unique<QtTimer>(std::move(onTimeout));
}

} // namespace pageloom
