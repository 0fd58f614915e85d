#include "reader/clock/BookClock.h"

#include "reader/clock/TFormAlarm.h"
#include "reader/engine/session/AlarmClock.h"
#include "widgets/MessageBoxes.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

#include <algorithm>
#include <set>
#include <utility>

namespace pageloom {
namespace {

// The clock's panel: a sunken caption the left button drags over the book, never off it (a
// clock dragged out of sight would come back only at the next layout). Its clicks stay its
// own: a release that reached the book would turn a page.
class ClockPanel : public QLabel {
public:
    explicit ClockPanel(QWidget* book) : QLabel("00:00:00", book) {
        setFixedSize(60, 20);
        setAlignment(Qt::AlignCenter);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(177, 183, 233));
        setPalette(colours);
        setContextMenuPolicy(Qt::DefaultContextMenu);
        // Its text is the time; what it is goes to assistive technology.
        setAccessibleName("时钟");
    }
    QMenu* menu = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            grab_ = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const QPoint to = parentWidget()->mapFromGlobal(event->globalPosition().toPoint()) - grab_;
        const QSize room = parentWidget()->size() - size();
        move(std::clamp(to.x(), 0, std::max(0, room.width())),
             std::clamp(to.y(), 0, std::max(0, room.height())));
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (menu)
            menu->popup(event->globalPos());
    }

private:
    QPoint grab_;
};

// Drift of a one-second timer must not skip a reminder's second: a tick also checks the
// seconds it skipped since the tick before, up to this many (a longer gap is a sleep or a
// clock change, whose reminders have passed).
constexpr int MaxSkipped = 2;
constexpr int SecondsPerDay = 24 * 60 * 60;

} // namespace

BookClock::BookClock(BookWindow& window, Clock& clock)
    : MenuTime(new QMenu(window.Widget())),
      ItemShowAlarm(
          new Command(window.Widget(), "定时提醒...", {}, [this] { ItemShowAlarmClick(); })),
      ItemShowTime(new Command(window.Widget(), "不显示时间", QKeySequence("Ctrl+T"),
                               [this] { ShowTime(false); })),
      ToggleTime(new Command(window.Widget(), "显示时间", {},
                             [this] { ShowTime(!window_.Options().ShowTime); })),
      window_(window), clock_(clock),
      TimeShowTime(clock.CreateTimer([this] { TimeShowTimeTimer(); })),
      lastSecond_(ReadClock(clock.Now()).secondOfDay) {
    auto* panel = new ClockPanel(window.Widget());
    panel->menu = MenuTime;
    PanelShowTime = panel;
    PanelShowTime->hide();
    MenuTime->addAction(ItemShowAlarm);
    MenuTime->addSeparator();
    MenuTime->addAction(ItemShowTime);
    TimeShowTime->Start(std::chrono::seconds(1));
}

void BookClock::ShowTime(bool show) {
    window_.Options().ShowTime = show;
    PanelShowTime->setVisible(show);
    if (show)
        PanelShowTime->raise();
}

void BookClock::Place() {
    PanelShowTime->move(1, 1);
}

void BookClock::ItemShowAlarmClick() {
    TFormAlarm::Ask(window_.Widget(), window_.Options().alarms);
}

void BookClock::TimeShowTimeTimer() {
    ClockReading reading = ReadClock(clock_.Now());
    PanelShowTime->setText(QString::fromStdString(reading.time));
    PanelShowTime->setToolTip(QString::fromStdString(reading.date));
    const int previous = std::exchange(lastSecond_, reading.secondOfDay);
    if (ModalDialogOpen())
        return;
    std::set<int> seconds{reading.secondOfDay};
    const int gap = (reading.secondOfDay - previous + SecondsPerDay) % SecondsPerDay;
    if (gap <= MaxSkipped + 1)
        for (int skipped = 1; skipped < gap; ++skipped)
            seconds.insert((previous + skipped) % SecondsPerDay);
    const auto& alarms = window_.Options().alarms;
    for (int i = 0; i < static_cast<int>(alarms.size()); ++i) {
        if (!alarms[i].enabled || !seconds.contains(alarms[i].secondOfDay))
            continue;
        window_.ShowMainForm();
        ShowInfo(window_.Widget(), QString::fromStdString(AlarmMessage(
                                       reading.time, ShownReminder(alarms[i].text).toStdString())));
        // Time went on while the message was open: later reminders count only if it is
        // still their second.
        reading = ReadClock(clock_.Now());
        seconds = {reading.secondOfDay};
    }
}

} // namespace pageloom
