// Texts of megabytes in the settings file: a page-number prefix or suffix, a reminder. They are
// kept as they are and shown cut, so the book starts, pages and reminds at once.
#include "reader/clock/TFormAlarm.h"
#include "reader/engine/session/AlarmClock.h"
#include "reader/engine/session/RegistryLayout.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace pageloom {
namespace {

using LongSettingTextsTest = BookFixture;

// Where 2 MB took seconds: a bound with room for a busy machine.
constexpr auto Bound = 2s;

TEST_F(LongSettingTextsTest, MegabyteTextsAreKeptAndShownCut) {
    std::string huge;
    for (int i = 0; i < 700'000; ++i)
        huge += "页"; // 2.1 MB
    // What is shown of it: its beginning, cut to a few hundred characters.
    const QString whole = QString::fromStdString(huge);
    const auto IsShownCut = [&](const QString& text) {
        return text.size() < 1000 && text.endsWith(u'…') && whole.startsWith(text.chopped(1));
    };
    reg.Write(MainKey, RegisteredValue, RegisteredMark);
    reg.Write(MainKey, "页码1前缀", huge);
    reg.Write(MainKey, "页码2后缀", huge);
    const int second = ReadClock(clock.Now() + 2s).secondOfDay;
    reg.Write(AlarmKey, AlarmEnabledValue(1), "1");
    reg.Write(AlarmKey, AlarmTimeValue(1), FormatTimeOfDay(second));
    reg.Write(AlarmKey, AlarmTextValue(1), huge);

    auto started = std::chrono::steady_clock::now();
    auto book = Start({Novel("a.txt", 400)});
    book->grab();
    QTest::keyClick(book.get(), Qt::Key_PageDown);
    book->grab();
    EXPECT_LT(std::chrono::steady_clock::now() - started, Bound);
    EXPECT_TRUE(book->PageNumber(1).endsWith("…3页"));
    EXPECT_TRUE(IsShownCut(book->PageNumber(1).chopped(2))) << book->PageNumber(1).size();
    EXPECT_TRUE(book->PageNumber(2).startsWith("第4"));
    EXPECT_TRUE(IsShownCut(book->PageNumber(2).mid(2))) << book->PageNumber(2).size();
    EXPECT_EQ(book->Options().Ye1Prefix, huge);

    QString reminded;
    {
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            reminded = box->text();
            box->accept();
        });
        started = std::chrono::steady_clock::now();
        clock.Advance(2s);
        EXPECT_LT(std::chrono::steady_clock::now() - started, Bound);
    }
    const QString message = QString::fromStdString(AlarmMessage(ReadClock(clock.Now()).time, ""));
    // (a message box may shorten it further, in the middle)
    EXPECT_TRUE(reminded.startsWith(message + whole.left(20)));
    EXPECT_LT(reminded.size(), 1000);

    // The dialog shows the beginning; OK without an edit keeps the whole text.
    Reactivate(*book);
    {
        ModalDriver<TFormAlarm> driver([&](TFormAlarm* form) {
            EXPECT_TRUE(IsShownCut(form->EditAlarm[0]->text()))
                << form->EditAlarm[0]->text().size();
            QTest::keyClick(form, Qt::Key_Return); // OK
        });
        started = std::chrono::steady_clock::now();
        MenuItem(*book, "定时提醒...")->trigger();
        EXPECT_LT(std::chrono::steady_clock::now() - started, Bound);
    }
    EXPECT_EQ(book->Options().alarms[0].text, huge);

    book->close();
    EXPECT_EQ(reg.Read(MainKey, "页码1前缀"), huge);
    EXPECT_EQ(reg.Read(MainKey, "页码2后缀"), huge);
    EXPECT_EQ(reg.Read(AlarmKey, AlarmTextValue(1)), huge);
}

} // namespace
} // namespace pageloom
