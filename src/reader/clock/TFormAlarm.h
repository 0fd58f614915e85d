// The reminder dialog "定时提醒": four columns, each a switch, a time of day and a text.
// A text longer than MaxShownReminder characters shows its beginning; unless it is edited, OK
// keeps it whole.
#pragma once

#include "reader/engine/session/Settings.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimeEdit>

#include <array>
#include <string>

namespace pageloom {

// The most of a reminder's text that is shown, in the dialog and when the reminder fires.
inline constexpr qsizetype MaxShownReminder = 500;

// A reminder's text (UTF-8) as shown: its first MaxShownReminder characters, and "…" when it
// has more. Only the first 4 * MaxShownReminder bytes are read, whatever the text's size.
QString ShownReminder(const std::string& text);

class TFormAlarm : public QDialog {
    Q_OBJECT

public:
    // Filled from `alarms`, which must outlive the dialog; OK writes the columns back into it.
    TFormAlarm(QWidget* parent, std::array<AlarmSetting, 4>& alarms);

    std::array<QCheckBox*, 4> CheckBoxAlarm; // "提醒时间&1" ... "提醒时间&4"
    std::array<QTimeEdit*, 4> TimeAlarm;
    std::array<QLineEdit*, 4> EditAlarm;

    // Shows the dialog modally; true when it closed with OK.
    static bool Ask(QWidget* parent, std::array<AlarmSetting, 4>& alarms);

private:
    void BtnOkClick();

    std::array<AlarmSetting, 4>& alarms_;
};

} // namespace pageloom
