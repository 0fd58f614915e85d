// The background music against fake players: the list from the Sound key, the play states,
// the advance from track to track (skipping files that fail) and the list written back.
#include "reader/engine/music/BackgroundMusic.h"

#include "FakeMp3Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pageloom {
namespace {

using Log = std::vector<std::string>;

// Two folders, a non-ASCII name and an .mp2 extension; FirstFolder is taken from the first file,
// A.
const std::string A = "/music/甲.mp3";
const std::string B = "/music/b.mp2";
const std::string C = "/other/c.mp3";

// Each test gets a fresh in-memory registry, fake players and a BackgroundMusic built on their
// factory.
class BackgroundMusicTest : public testing::Test {
protected:
    // File i goes under value "背景音乐文件" followed by i, counting from 0; values with higher numbers
    // already in the key are left alone.
    void Store(const std::vector<std::string>& files) {
        for (std::size_t i = 0; i < files.size(); ++i)
            reg.Write(SoundKeyName, "背景音乐文件" + std::to_string(i), files[i]);
    }
    // The log is emptied after Start, so each test's expectations see only the calls it causes
    // itself.
    void StartWith(const std::vector<std::string>& files, bool repeat = false) {
        Store(files);
        reg.Write(SoundKeyName, "重复播放", repeat ? "1" : "0");
        music.Start(reg);
        players.TakeLog();
    }
    void ExpectStoppedAtFirst() {
        EXPECT_EQ(music.State(), PlayState::Stopped);
        // While stopped Track() is 0, but the list still selects its first entry.
        EXPECT_EQ(music.Track(), 0);
        EXPECT_FALSE(music.Played());
        EXPECT_EQ(music.View().selected, 0);
        EXPECT_STREQ(music.View().playHint, PlayHint);
    }
    void ExpectPlaying(int track) {
        EXPECT_EQ(music.State(), PlayState::Playing);
        EXPECT_EQ(music.Track(), track);
        // Track() counts from 1 and the list's selected index from 0, so track 2 selects entry 1.
        EXPECT_EQ(music.View().selected, track - 1);
        EXPECT_STREQ(music.View().playHint, PauseHint);
    }

    static constexpr char SoundKeyName[] = "Software\\Yarrow\\PageLoom\\Sound";
    MemoryRegistry reg;
    FakeMp3Players players;
    // music is declared after players, so it is built after them and destroyed before them while
    // holding their factory.
    BackgroundMusic music{players.Factory()};
};

TEST_F(BackgroundMusicTest, StartsWithTheStoredListAndOpensTheFirstFileWithoutPlaying) {
    Store({A, B, C});
    // Read up to the first empty value only.
    reg.Write(SoundKeyName, "背景音乐文件3", "");
    reg.Write(SoundKeyName, "背景音乐文件4", "/old/d.mp3");
    reg.Write(SoundKeyName, "重复播放", "1");
    players.frames[A] = 250;

    music.Start(reg);

    EXPECT_EQ(music.Files(), (std::vector<std::string>{A, B, C}));
    EXPECT_EQ(music.View().entries,
              (std::vector<std::string>{"1. 甲.mp3", "2. b.mp2", "3. c.mp3"}));
    EXPECT_TRUE(music.Repeat());
    EXPECT_TRUE(music.View().controlsEnabled);
    EXPECT_EQ(music.View().barMax, 250);
    EXPECT_EQ(music.View().barPosition, 0);
    EXPECT_EQ(music.FirstFolder(), "/music");
    ExpectStoppedAtFirst();
    // Start stops any player and opens the first file but does not play it; barMax comes from the
    // 250 frames set for A.
    EXPECT_EQ(players.TakeLog(), (Log{"Stop", "Open " + A}));
}

TEST_F(BackgroundMusicTest, AnEmptyListSaysSoAndPlaysNothing) {
    music.Start(reg);
    EXPECT_EQ(music.View().entries, (std::vector<std::string>{NoFilesEntry}));
    EXPECT_EQ(music.View().selected, 0);
    EXPECT_FALSE(music.View().controlsEnabled);
    EXPECT_TRUE(music.View().panelEnabled);
    EXPECT_FALSE(music.Repeat());
    EXPECT_EQ(music.FirstFolder(), "");

    music.PlayPause();
    // With no files PlayPause stays stopped and makes no player, yet the music is still Available.
    EXPECT_EQ(music.State(), PlayState::Stopped);
    // Nothing to play makes no player, so the sound output is never opened.
    EXPECT_EQ(players.made, 0);
    EXPECT_TRUE(music.Available());

    // Opening files starts playing the first one at once.
    music.OpenFiles({A});
    ExpectPlaying(1);
    EXPECT_EQ(players.TakeLog(), (Log{"Open " + A, "Play"}));
}

TEST_F(BackgroundMusicTest, PlayPausesGoesOnAndAfterAStopStartsAgainAtTrackOne) {
    StartWith({A, B, C});
    music.PlayPause();
    ExpectPlaying(1);
    EXPECT_TRUE(music.Played());
    EXPECT_EQ(players.TakeLog(), (Log{"Open " + A, "Play"}));

    music.PlayPause();
    EXPECT_EQ(music.State(), PlayState::Paused);
    EXPECT_STREQ(music.View().playHint, PlayHint);
    music.PlayPause();
    EXPECT_EQ(music.State(), PlayState::Playing);
    EXPECT_STREQ(music.View().playHint, PauseHint);
    EXPECT_EQ(players.TakeLog(), (Log{"Pause", "Play"}));

    // A track's end moves to track 2 on a fresh player; StopPlaying then reopens track 1 without
    // playing it and clears Played.
    players.EndTrack();
    ExpectPlaying(2);
    const int made = players.made;
    music.StopPlaying();
    ExpectStoppedAtFirst();
    EXPECT_EQ(players.made, made + 1); // every advance has a fresh player
    EXPECT_EQ(players.TakeLog(), (Log{"Open " + B, "Play", "Stop", "Open " + A}));

    music.PlayPause();
    ExpectPlaying(1);
    EXPECT_EQ(players.TakeLog(), (Log{"Open " + A, "Play"}));
}

TEST_F(BackgroundMusicTest, PastTheLastTrackStopsOrWithRepeatGoesBackToTrackOne) {
    struct Case {
        bool repeat;
        bool byNextButton; // else the track ends
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeat " << c.repeat << " next " << c.byNextButton);
        // ChooseTrack takes a list index from 0, so index 2 plays track 3, the last of the three.
        StartWith({A, B, C}, c.repeat);
        music.ChooseTrack(2);
        ExpectPlaying(3);
        players.TakeLog();

        // The Next button and a track's end must both treat the end of the list the same way.
        if (c.byNextButton)
            music.Next();
        else
            players.EndTrack();

        if (c.repeat) {
            ExpectPlaying(1);
            EXPECT_EQ(players.TakeLog(), (Log{"Open " + A, "Play"}));
        } else {
            ExpectStoppedAtFirst();
            EXPECT_EQ(players.TakeLog(), (Log{"Stop", "Open " + A}));
        }
    }
}

TEST_F(BackgroundMusicTest, PreviousPlaysTheTrackBeforeAndTrackOneStaysFirst) {
    struct Case {
        int from;
        int to;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        StartWith({A, B, C});
        // Index from - 1 plays track from; from track 1, Previous reopens and replays track 1.
        music.ChooseTrack(c.from - 1);
        ExpectPlaying(c.from);
        players.TakeLog();
        music.Previous();
        ExpectPlaying(c.to);
        EXPECT_EQ(players.TakeLog(), (Log{"Open " + music.Files()[c.to - 1], "Play"}));
    }
}

TEST_F(BackgroundMusicTest, ChoosingATrackPlaysItUnlessItIsTheCurrentOne) {
    StartWith({A, B, C});
    music.ChooseTrack(1);
    ExpectPlaying(2);
    players.TakeLog();
    music.ChooseTrack(1);
    // Choosing the index already playing does nothing, not even a reopen.
    EXPECT_TRUE(players.TakeLog().empty());
    music.ChooseTrack(0);
    ExpectPlaying(1);
}

TEST_F(BackgroundMusicTest, AFileThatFailsIsSkipped) {
    // B fails to open: its open appears in the log with no Play, and the advance goes straight on
    // to C.
    players.bad = {B};
    StartWith({A, B, C});
    music.PlayPause();
    players.TakeLog();
    players.EndTrack();
    ExpectPlaying(3);
    EXPECT_EQ(players.TakeLog(), (Log{"Open " + B, "Open " + C, "Play"}));
}

TEST_F(BackgroundMusicTest, AListWhoseFilesAllFailEndsStoppedAfterOnePass) {
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat);
        players.bad = {A, B, C};
        StartWith({A, B, C}, repeat);
        // With every file failing, each one is tried once; even with repeat the list does not go
        // round, since nothing has played, and it ends stopped with A reopened.
        music.PlayPause();
        ExpectStoppedAtFirst();
        EXPECT_EQ(players.TakeLog(),
                  (Log{"Open " + A, "Open " + B, "Open " + C, "Stop", "Open " + A}));
    }
}

TEST_F(BackgroundMusicTest, WithRepeatTheListEndGoesRoundOnlyAfterATrackHasPlayed) {
    players.bad = {C};
    StartWith({A, B, C}, true);
    // C fails before any track has played, so with repeat on the list end still stops instead of
    // going back to A.
    music.ChooseTrack(2); // fails before anything has played
    ExpectStoppedAtFirst();
    EXPECT_EQ(players.TakeLog(), (Log{"Open " + C, "Stop", "Open " + A}));
}

TEST_F(BackgroundMusicTest, WithRepeatAListThatFailsFromTheMiddleOnIsTriedOnceRound) {
    StartWith({A, B, C}, true);
    music.ChooseTrack(1);
    ExpectPlaying(2);
    players.bad = {A, B, C};
    players.TakeLog();
    // B had played, so the advance from it tries C, goes round to A and then B, one attempt each,
    // and stops once back where it began.
    players.EndTrack();
    ExpectStoppedAtFirst();
    EXPECT_EQ(players.TakeLog(), (Log{"Open " + C, "Open " + A, "Open " + B, "Stop", "Open " + A}));
}

TEST_F(BackgroundMusicTest, FramesMoveTheBarAndTheUsersMovesSeek) {
    players.frames[B] = 900;
    StartWith({A, B});
    music.ChooseTrack(1);
    EXPECT_EQ(music.View().barMax, 900);
    int changes = 0;
    music.onChanged = [&] { ++changes; };
    // A frame moves the bar and fires onChanged once; MoveTo passes the position to the player as
    // a seek, and the track's end fires onChanged again.
    players.PlayFrame(42);
    EXPECT_EQ(music.View().barPosition, 42);
    EXPECT_EQ(changes, 1);
    players.TakeLog();
    music.MoveTo(600);
    EXPECT_EQ(players.TakeLog(), (Log{"Seek 600"}));
    players.EndTrack();
    EXPECT_EQ(changes, 2);
}

TEST_F(BackgroundMusicTest, NoPlayerMeansUnavailableForGood) {
    // With 0 the player for Start cannot be made; with 2 Start's and PlayPause's players are made
    // and Next needs a third.
    for (int creatable : {0, 2}) {
        SCOPED_TRACE(creatable);
        players.creatable = creatable;
        StartWith({A, B, C});
        if (creatable > 0) {
            music.PlayPause(); // the second player
            ExpectPlaying(1);
            music.Next(); // the third cannot be made
        }
        EXPECT_EQ(music.State(), PlayState::Unavailable);
        EXPECT_FALSE(music.Available());
        EXPECT_EQ(music.View().entries, (std::vector<std::string>{NoPlayerEntry}));
        EXPECT_EQ(music.View().selected, 0);
        EXPECT_FALSE(music.View().controlsEnabled);
        EXPECT_FALSE(music.View().panelEnabled);
        EXPECT_FALSE(players.HasPlayer());

        const int made = players.made;
        // Allowing players again does not bring the music back: no call makes a player, and the
        // state stays Unavailable.
        players.creatable = 1000;
        music.PlayPause();
        music.StopPlaying();
        music.Next();
        music.OpenFiles({A});
        music.MoveTo(5);
        EXPECT_EQ(music.State(), PlayState::Unavailable);
        EXPECT_EQ(players.made, made);
        players.TakeLog();
    }
}

TEST_F(BackgroundMusicTest, OpenedFilesPlayAndAreWrittenWithTheTerminator) {
    // Six stored values and four opened files: Save writes values 0 to 3, an empty value 4 as the
    // end mark, and leaves value 5 as it was.
    StartWith({"/old/1.mp3", "/old/2.mp3", "/old/3.mp3", "/old/4.mp3", "/old/5.mp3", "/old/6.mp3"});
    const std::vector<std::string> chosen = {C, A, B, "/music/d.mpa"};
    music.OpenFiles(chosen);
    ExpectPlaying(1);
    EXPECT_EQ(players.TakeLog(), (Log{"Open " + C, "Play"}));
    EXPECT_EQ(music.View().entries,
              (std::vector<std::string>{"1. c.mp3", "2. 甲.mp3", "3. b.mp2", "4. d.mpa"}));
    music.SetRepeat(true);

    music.Save(reg);

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reg.Read(SoundKeyName, "背景音乐文件" + std::to_string(i)), chosen[i]);
    EXPECT_EQ(reg.Read(SoundKeyName, "背景音乐文件4"), "");
    EXPECT_EQ(reg.Read(SoundKeyName, "背景音乐文件5"), "/old/6.mp3");
    EXPECT_EQ(reg.Read(SoundKeyName, "重复播放"), "1");

    // The next start reads the four back.
    FakeMp3Players next;
    // The empty value 4 stops the next reading, so the older value 5 is not read back.
    BackgroundMusic again(next.Factory());
    again.Start(reg);
    EXPECT_EQ(again.Files(), chosen);
    EXPECT_TRUE(again.Repeat());
}

} // namespace
} // namespace pageloom
