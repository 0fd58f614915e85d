// The music window over fake players, alone and as the book shows it: what it shows of the
// music, its buttons, the position bar, the open dialog, closing, and the book's item and key.
#include "reader/music/TFormMP3Play.h"
#include "reader/engine/session/RegistryLayout.h"
#include "reader/setup/TFormSetup.h"

#include "BookFixture.h"
#include "FakeMp3Player.h"
#include "ModalDriver.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

namespace pageloom {
namespace {

// Fixture for the music window tests. `reg` comes from BookFixture; `players` hands out fake
// players and logs every call made to them, so a test can check exactly what the window asked of
// its player.
class MusicWindowTest : public BookFixture {
protected:
    // The list stored by an earlier start of the reader.
    void Store(const std::vector<std::string>& files) {
        // Track values are numbered from 0 in list order. An empty string is written like any
        // other entry, and the dialog test puts one ahead of a later path.
        reg.Write(MainKey, RegisteredValue, RegisteredMark);
        for (std::size_t i = 0; i < files.size(); ++i)
            reg.Write(SoundKey, "背景音乐文件" + std::to_string(i), files[i]);
    }
    // The window as the reader makes it, its list read and its first track prepared.
    std::unique_ptr<TFormMP3Play> Window() {
        // The factory is passed in, so every player the window makes is one of the fakes.
        // FormCreate reads the stored list and prepares the first track. TakeLog then drops those
        // setup calls, so a test's first TakeLog sees only what the test itself caused.
        auto window = std::make_unique<TFormMP3Play>(nullptr, reg, players.Factory());
        window->FormCreate();
        players.TakeLog();
        return window;
    }
    // Reads the captions of the track box in order. Each caption is a number counted from 1 and
    // the file name without its folder, e.g. "1. 甲.mp3".
    static QStringList Entries(const TFormMP3Play& window) {
        QStringList entries;
        for (int i = 0; i < window.cbCurrentFilename->count(); ++i)
            entries.push_back(window.cbCurrentFilename->itemText(i));
        return entries;
    }
    // "(none)" separates a value that was never written from one written empty, which the dialog
    // test needs for the slot after the last chosen file.
    std::string Stored(int index) {
        return reg.Read(SoundKey, "背景音乐文件" + std::to_string(index)).value_or("(none)");
    }
    // The book owns its music window as a child object; findChild gives null if the book made
    // none.
    TFormMP3Play* BooksWindow(TFormMain& book) { return book.findChild<TFormMP3Play*>(); }
    // A book with `players` behind its music, once the music has read its list (after the
    // first spread).
    std::unique_ptr<TFormMain> StartWithMusic() {
        // Must be set before Start, because the book builds its music window while it starts. The
        // wait polls for up to five seconds. Without sound, the single error entry ends the wait
        // just as a track list would.
        makeMp3Player = players.Factory();
        auto book = Start();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return BooksWindow(*book)->cbCurrentFilename->count() > 0; }, 5000));
        return book;
    }

    FakeMp3Players players;
};

TEST_F(MusicWindowTest, ShowsTheStoredListAndPlaysOnlyWhenAsked) {
    Store({"/music/甲.mp3", "/music/b.mp2", "/other/c.mp3"});
    // The frame count of the first track becomes the bar's maximum.
    players.frames["/music/甲.mp3"] = 400;
    auto window = Window();
    EXPECT_EQ(Entries(*window), (QStringList{"1. 甲.mp3", "2. b.mp2", "3. c.mp3"}));
    EXPECT_EQ(window->cbCurrentFilename->currentIndex(), 0);
    EXPECT_EQ(window->TrackBar->maximum(), 400);
    EXPECT_EQ(window->Music().State(), PlayState::Stopped);
    EXPECT_EQ(window->BtnPlay->toolTip(), "播放");

    // Nothing is opened until Play; the first press opens the file and plays it.
    window->BtnPlay->click();
    EXPECT_EQ(players.TakeLog(), (std::vector<std::string>{"Open /music/甲.mp3", "Play"}));
    EXPECT_EQ(window->BtnPlay->toolTip(), "暂停播放");
    window->BtnNext->click();
    EXPECT_EQ(window->cbCurrentFilename->currentIndex(), 1);
    window->BtnFirst->click();
    EXPECT_EQ(window->cbCurrentFilename->currentIndex(), 0);
    // Emitting activated stands in for the user picking row 2. Track() counts from 1, so row 2 is
    // track 3.
    window->cbCurrentFilename->activated(2);
    EXPECT_EQ(window->Music().Track(), 3);
    EXPECT_EQ(window->cbCurrentFilename->currentIndex(), 2);
    // Clears the log of the Next, First and row calls, so only the second Play press is checked.
    players.TakeLog();
    window->BtnPlay->click();
    // The second press pauses rather than stops, so the player gets Pause and no new Open.
    EXPECT_EQ(players.TakeLog(), std::vector<std::string>{"Pause"});
    EXPECT_EQ(window->BtnPlay->toolTip(), "播放");
    window->BtnStop->click();
    EXPECT_EQ(window->Music().State(), PlayState::Stopped);
    // Stop also returns the box to the first entry.
    EXPECT_EQ(window->cbCurrentFilename->currentIndex(), 0);
}

// The bar follows the playing frame without seeking; the user's moves seek.
TEST_F(MusicWindowTest, FramesMoveTheBarAndOnlyTheUsersMovesSeek) {
    Store({"/music/a.mp3"});
    auto window = Window();
    window->BtnPlay->click();
    players.TakeLog();
    // PlayFrame reports progress the way a player would. The bar moves to 37 but no Seek is
    // logged, so the window must tell its own bar updates apart from the user's.
    players.PlayFrame(37);
    EXPECT_EQ(window->TrackBar->value(), 37);
    EXPECT_TRUE(players.TakeLog().empty());
    // Here setValue stands for a user move and must produce exactly one Seek.
    window->TrackBar->setValue(60);
    EXPECT_EQ(players.TakeLog(), std::vector<std::string>{"Seek 60"});
    // When the track ends, the window is stopped, shows the play caption again and puts the bar
    // back to 0.
    players.EndTrack();
    EXPECT_EQ(window->Music().State(), PlayState::Stopped);
    EXPECT_EQ(window->BtnPlay->toolTip(), "播放");
    EXPECT_EQ(window->TrackBar->value(), 0);
}

// Esc and the hide button hide the window, tell the player nothing and write the list.
TEST_F(MusicWindowTest, ClosingHidesWritesTheListAndLeavesThePlayingAlone) {
    Store({"/music/a.mp3", "/music/b.mp3"});
    auto window = Window();
    // Repeat is pressed, so each close must also write the repeat flag as "1".
    window->BtnRepeat->click();
    window->BtnPlay->click();
    // One round for each way of closing; the window is shown again at the start of every round.
    for (const bool byEscape : {true, false}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        players.TakeLog();
        // Blanking the second stored entry lets the later check prove that the close wrote the
        // list again.
        reg.Write(SoundKey, "背景音乐文件1", "");
        if (byEscape) {
            // Esc reaches the box only once the window is active, so the test waits for that
            // first.
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            QTest::keyClick(window->cbCurrentFilename, Qt::Key_Escape);
        } else {
            window->BtnHide->click();
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(players.TakeLog().empty());
        // The log is empty and the state is still Playing, so hiding never stops the music.
        EXPECT_EQ(window->Music().State(), PlayState::Playing);
        EXPECT_EQ(Stored(1), "/music/b.mp3");
        EXPECT_EQ(reg.Read(SoundKey, "重复播放"), "1");
    }
}

TEST_F(MusicWindowTest, FilesChosenInTheDialogReplaceTheListAndAreWrittenOnClose) {
    // The stored list holds a real file, an empty entry and a later path; the chosen files must
    // replace all of it.
    Store({dir.Write("old.mp3", "x"), "", "/stale/after-terminator.mp3"});
    auto window = Window();
    std::filesystem::create_directory(dir.path() / "songs");
    std::vector<std::string> chosen;
    QStringList typed;
    for (const char* name : {"1.mp3", "2.mp2", "3.mp1", "4.mpa"}) {
        chosen.push_back(dir.Write(std::string("songs/") + name, "x"));
        // Each path is quoted and the quoted paths are joined with spaces, the form the file
        // dialog's name line takes for several files.
        typed.push_back(QString("\"%1\"").arg(QString::fromStdString(chosen.back())));
    }
    {
        ModalDriver<QFileDialog> dialog([&](QFileDialog* shown) {
            EXPECT_EQ(shown->windowTitle(), "打开音乐文件");
            // The dialog should open in dir's folder, where the first stored file lies.
            EXPECT_EQ(shown->directory().absolutePath(), QString::fromStdString(dir.path()));
            shown->findChild<QLineEdit*>("fileNameEdit")->setText(typed.join(' '));
            // OK checks the files, and would show its complaint inside this call.
            QTimer::singleShot(0, shown, [shown] { static_cast<QDialog*>(shown)->accept(); });
        });
        window->BtnEject->click();
    }
    // All four extensions are accepted and listed in the order chosen.
    EXPECT_EQ(Entries(*window), (QStringList{"1. 1.mp3", "2. 2.mp2", "3. 3.mp1", "4. 4.mpa"}));
    // Choosing files starts playing at once, from track 1.
    EXPECT_EQ(window->Music().State(), PlayState::Playing);
    EXPECT_EQ(window->Music().Track(), 1);
    // Closing writes the new list. Stored(4) being "" rather than "(none)" shows the slot after
    // the last file is written empty.
    window->close();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Stored(i), chosen[i]);
    EXPECT_EQ(Stored(4), "");
}

TEST_F(MusicWindowTest, WithoutSoundTheWindowSaysSoAndTheBookNeverShowsIt) {
    Store({"/music/a.mp3"});
    // No fake player can be made, so the window cannot start its sound.
    players.creatable = 0;
    const auto book = StartWithMusic();
    TFormMP3Play* window = BooksWindow(*book);
    ASSERT_NE(window, nullptr);
    // The track box then holds a single error caption instead of tracks, and the panel is
    // disabled.
    EXPECT_EQ(Entries(*window), QStringList{"初始化MP3错误。"});
    EXPECT_FALSE(window->Panel->isEnabled());
    // Neither key may show the window, and the book's menu item for it is both disabled and
    // hidden.
    QTest::keyClick(book.get(), Qt::Key_M);
    QTest::keyClick(book.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
    QAction* item = MenuItem(*book, "背景音乐");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isVisible());
}

// M and Ctrl+M show the window; it goes with the book when the book hides and comes back
// with it.
TEST_F(MusicWindowTest, TheBooksKeysShowItAndItHidesAndShowsWithTheBook) {
    Store({"/music/a.mp3", "/music/b.mp3"});
    const auto book = StartWithMusic();
    TFormMP3Play* window = BooksWindow(*book);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Entries(*window), (QStringList{"1. a.mp3", "2. b.mp3"}));
    for (const Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ControlModifier}) {
        // Each round closes the window and gives the book focus back before pressing the key, so
        // the key itself must show the window again.
        window->close();
        Reactivate(*book);
        QTest::keyClick(book.get(), Qt::Key_M, modifier);
        EXPECT_TRUE(window->isVisible());
    }
    book->hide();
    EXPECT_FALSE(window->isVisible());
    book->show();
    EXPECT_TRUE(window->isVisible());
    // A window the user closed stays closed when the book hides and shows again.
    window->close();
    book->hide();
    book->show();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MusicWindowTest, TheSettingsDialogListsTheMusicFiles) {
    Store({"/music/a.mp3", "/other/乙.mp3"});
    const auto book = StartWithMusic();
    QString line;
    ModalDriver<TFormSetup> setup([&](TFormSetup* dialog) {
        line = dialog->EditSoundFilename->text();
        dialog->reject();
    });
    QTest::keyClick(book.get(), Qt::Key_S);
    // Each file name appears without its folder and followed by " | ", so the line ends with a
    // separator.
    EXPECT_EQ(line, "a.mp3 | 乙.mp3 | ");
}

TEST_F(MusicWindowTest, PressingOnThePanelDragsTheWindow) {
    auto window = Window();
    window->move(100, 100);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QPoint start = window->pos();
    const QPoint grip(160, 66); // the panel's own corner, clear of its controls
    QTest::mousePress(window->Panel, Qt::LeftButton, {}, grip);
    // A hand-built move event with the left button held stands in for the drag. The window must
    // move by the same (30, 20) as the pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)),
                     QPointF(window->Panel->mapToGlobal(grip + QPoint(30, 20))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(window->Panel, &move);
    QTest::mouseRelease(window->Panel, Qt::LeftButton, {}, grip + QPoint(30, 20));
    EXPECT_EQ(window->pos(), start + QPoint(30, 20));
}

} // namespace
} // namespace pageloom
