/*
 * Edits the four reminder settings in place. The constructor fills one column per AlarmSetting,
 * and OK writes all four columns back before accepting, while Cancel leaves the array untouched.
 * Ask runs the dialog modally on the stack.
 */
#include "reader/clock/TFormAlarm.h"

#include "widgets/DialogButtons.h"
#include "widgets/ShownText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace pageloom {

QString ShownReminder(const std::string& text) {
    return ShownHead(text, MaxShownReminder);
}

TFormAlarm::TFormAlarm(QWidget* parent, std::array<AlarmSetting, 4>& alarms)
    : QDialog(parent), alarms_(alarms) {
    setWindowTitle("定时提醒");
    auto* group = new QGroupBox("输入定时提醒的时间和内容");
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        const AlarmSetting& alarm = alarms_[i];
        CheckBoxAlarm[i] = new QCheckBox(QString("提醒时间&%1").arg(i + 1));
        CheckBoxAlarm[i]->setChecked(alarm.enabled);
        // The stored second of day becomes a time from midnight, so 3661 shows as 01:01:01.
        TimeAlarm[i] = new QTimeEdit(QTime(0, 0).addSecs(alarm.secondOfDay));
        TimeAlarm[i]->setDisplayFormat("HH:mm:ss");
        EditAlarm[i] = new QLineEdit(ShownReminder(alarm.text));
        grid->addWidget(CheckBoxAlarm[i], 0, i);
        grid->addWidget(TimeAlarm[i], 1, i);
        grid->addWidget(new QLabel("提醒内容:"), 2, i);
        grid->addWidget(EditAlarm[i], 3, i);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(OkCancelButtons(this, [this] { BtnOkClick(); }));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The field shows only ShownReminder's head of a long text. An unedited field therefore keeps the
// stored whole text instead of writing back the shortened one. secsTo turns the edited time back
// into a second of day.
void TFormAlarm::BtnOkClick() {
    for (int i = 0; i < 4; ++i)
        alarms_[i] = {CheckBoxAlarm[i]->isChecked(), QTime(0, 0).secsTo(TimeAlarm[i]->time()),
                      EditAlarm[i]->isModified() ? EditAlarm[i]->text().toStdString()
                                                 : alarms_[i].text};
    accept();
}

bool TFormAlarm::Ask(QWidget* parent, std::array<AlarmSetting, 4>& alarms) {
    TFormAlarm form(parent, alarms);
    return form.exec() == QDialog::Accepted;
}

} // namespace pageloom
