// The MPEG player over libmpg123 without a sound device: the test reads the decoded sound
// itself, which is what plays the file, and watches the frame and end events arrive on this
// thread through the event loop.
#include "platform/audio/QtMp3Player.h"

#include "reader/engine/music/BackgroundMusic.h"

#include "MpegFixture.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace pageloom {
namespace {

constexpr int Frames = 40;
constexpr qint64 FramePcmBytes = SilenceFrameSamples * 2;

struct Heard {
    std::vector<int> frames;
    int ends = 0;
    bool offThread = false;

    Mp3PlayerEvents Events() {
        return {[this](int frame) {
                    offThread |= QThread::currentThread() != qApp->thread();
                    frames.push_back(frame);
                },
                [this] {
                    offThread |= QThread::currentThread() != qApp->thread();
                    ++ends;
                }};
    }
};

class Mp3PlayerTest : public testing::Test {
protected:
    // Reads the sound a few frames at a time, as an output would, until the end is told or
    // `bytes` more were read; answers how many bytes came.
    qint64 Listen(QtMp3Player& player, qint64 bytes = -1) {
        qint64 got = 0;
        QDeadlineTimer deadline(10000);
        char buffer[3 * FramePcmBytes];
        while (!deadline.hasExpired() && heard.ends == 0 && (bytes < 0 || got < bytes)) {
            qint64 want = sizeof buffer;
            if (bytes >= 0)
                want = std::min(want, bytes - got);
            got += player.Pcm().read(buffer, want);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        return got;
    }

    std::vector<int> Range(int from, int to) {
        std::vector<int> frames;
        for (int f = from; f < to; ++f)
            frames.push_back(f);
        return frames;
    }

    TempDir dir;
    std::string silence = dir.Write("silence.mp1", MpegSilence(Frames));
    Heard heard;
    QtMp3Player player{heard.Events()};
};

TEST_F(Mp3PlayerTest, PlaysEveryFrameOnceThenTellsTheEndOnItsOwnThread) {
    ASSERT_EQ(player.Open(silence), 0);
    EXPECT_EQ(player.FrameCount(), Frames);
    // Nothing sounds before Play.
    char byte;
    EXPECT_EQ(player.Pcm().read(&byte, 1), 0);

    ASSERT_EQ(player.Play(), 0);
    EXPECT_EQ(Listen(player), Frames * FramePcmBytes);
    EXPECT_EQ(heard.frames, Range(0, Frames));
    EXPECT_EQ(heard.ends, 1);
    EXPECT_FALSE(heard.offThread);
}

TEST_F(Mp3PlayerTest, SeekGoesOnFromTheFrameAskedFor) {
    ASSERT_EQ(player.Open(silence), 0);
    for (int target : {25, 0, Frames - 1}) {
        SCOPED_TRACE(target);
        heard = {};
        ASSERT_EQ(player.Stop(), 0);
        ASSERT_EQ(player.Seek(target), 0);
        ASSERT_EQ(player.Play(), 0);
        EXPECT_EQ(Listen(player), (Frames - target) * FramePcmBytes);
        EXPECT_EQ(heard.frames, Range(target, Frames));
        EXPECT_EQ(heard.ends, 1);
    }
}

TEST_F(Mp3PlayerTest, SeekWhilePlayingDropsWhatWasDecodedAhead) {
    ASSERT_EQ(player.Open(silence), 0);
    ASSERT_EQ(player.Play(), 0);
    Listen(player, 5 * FramePcmBytes);
    ASSERT_EQ(heard.frames, Range(0, 5));
    ASSERT_EQ(player.Seek(30), 0);
    Listen(player);
    std::vector<int> expected = Range(0, 5);
    for (int f : Range(30, Frames))
        expected.push_back(f);
    EXPECT_EQ(heard.frames, expected);
    EXPECT_EQ(heard.ends, 1);
}

TEST_F(Mp3PlayerTest, PauseHoldsTheSoundAndPlayGoesOnWhereItStopped) {
    ASSERT_EQ(player.Open(silence), 0);
    ASSERT_EQ(player.Play(), 0);
    Listen(player, 10 * FramePcmBytes);
    ASSERT_EQ(player.Pause(), 0);
    char buffer[FramePcmBytes];
    EXPECT_EQ(player.Pcm().read(buffer, sizeof buffer), 0);

    ASSERT_EQ(player.Play(), 0);
    Listen(player);
    EXPECT_EQ(heard.frames, Range(0, Frames));
    EXPECT_EQ(heard.ends, 1);
}

TEST_F(Mp3PlayerTest, StopGoesBackToTheFirstFrame) {
    ASSERT_EQ(player.Open(silence), 0);
    ASSERT_EQ(player.Play(), 0);
    Listen(player, 10 * FramePcmBytes);
    ASSERT_EQ(player.Stop(), 0);
    heard = {};
    ASSERT_EQ(player.Play(), 0);
    Listen(player);
    EXPECT_EQ(heard.frames, Range(0, Frames));
}

TEST_F(Mp3PlayerTest, CountsTheFramesBesideTags) {
    // An ID3v2 tag of 4096 bytes (its size in 7-bit groups) in front, an ID3v1 tag behind.
    const std::string id3v2 =
        std::string("ID3\x03\x00\x00\x00\x00\x20\x00", 10) + std::string(4096, 'x');
    const std::string id3v1 = "TAG" + std::string(125, ' ');
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"tag in front", id3v2 + MpegSilence(Frames)},
        {"tag behind", MpegSilence(Frames) + id3v1},
        // The shortest file taken: libmpg123 trusts a first header only when another follows.
        {"two frames", MpegSilence(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int frames = c.bytes.size() < 1000 ? 2 : Frames;
        ASSERT_EQ(player.Open(dir.Write("tagged.mp3", c.bytes)), 0);
        EXPECT_EQ(player.FrameCount(), frames);
        heard = {};
        ASSERT_EQ(player.Play(), 0);
        EXPECT_EQ(Listen(player), frames * FramePcmBytes);
        EXPECT_EQ(heard.frames, Range(0, frames));
    }
}

TEST_F(Mp3PlayerTest, RefusesWhatIsNoMpegAudioAndForgetsTheFileBefore) {
    const std::string frame = MpegSilence(1);
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", (dir.path() / "missing.mp3").string()},
        {"folder", dir.path().string()},
        {"empty", dir.Write("empty.mp3", "")},
        {"text", dir.Write("text.mp3", std::string(5000, 'a') + "\n")},
        {"zeros", dir.Write("zeros.mp3", std::string(100000, '\0'))},
        {"half a header", dir.Write("half.mp3", frame.substr(0, 3))},
        {"reserved layer", dir.Write("layer.mp3", "\xFF\xF9\x18\xC0" + frame.substr(4))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(player.Open(silence), 0);
        EXPECT_NE(player.Open(c.path), 0);
        EXPECT_EQ(player.FrameCount(), 0);
        EXPECT_NE(player.Play(), 0);
        EXPECT_NE(player.Seek(3), 0);
    }
}

TEST_F(Mp3PlayerTest, TellsNothingOnceDestroyedAndMayBeDestroyedInsideItsEvent) {
    ASSERT_EQ(player.Open(silence), 0);
    auto other = std::make_unique<QtMp3Player>(heard.Events());
    ASSERT_EQ(other->Open(silence), 0);
    ASSERT_EQ(other->Play(), 0);
    // Reading out every frame posts their events; the player goes before they are delivered.
    QDeadlineTimer deadline(10000);
    char buffer[Frames * FramePcmBytes];
    qint64 got = 0;
    while (got < qint64(sizeof buffer) && !deadline.hasExpired())
        got += other->Pcm().read(buffer + got, qint64(sizeof buffer) - got);
    char byte;
    other->Pcm().read(&byte, 1); // the end is found on the read after the last frame
    other.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.frames.empty());
    EXPECT_EQ(heard.ends, 0);

    // An owner that makes a fresh player at every end, as the music does.
    std::unique_ptr<QtMp3Player> current;
    int ends = 0;
    Mp3PlayerEvents events;
    events.threadEnded = [&] {
        ++ends;
        current.reset();
    };
    current = std::make_unique<QtMp3Player>(events);
    ASSERT_EQ(current->Open(silence), 0);
    ASSERT_EQ(current->Play(), 0);
    deadline = QDeadlineTimer(10000);
    while (current && !deadline.hasExpired()) {
        current->Pcm().read(buffer, sizeof buffer);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(current, nullptr);
}

// The music engine over these players, a fresh one per track, each destroyed inside its own
// end event: a list plays through, skipping a file that is no MPEG audio, and stops.
TEST(Mp3PlayerMusic, AListPlaysThroughAndStops) {
    TempDir dir;
    MemoryRegistry reg;
    const std::string key = "Software\\Yarrow\\PageLoom\\Sound";
    reg.Write(key, "背景音乐文件0", dir.Write("a.mp1", MpegSilence(10)));
    reg.Write(key, "背景音乐文件1", dir.Write("b.mp3", "no sound here"));
    reg.Write(key, "背景音乐文件2", dir.Write("c.mp1", MpegSilence(12)));

    QtMp3Player* newest = nullptr;
    BackgroundMusic music([&](Mp3PlayerEvents events) {
        auto player = std::make_unique<QtMp3Player>(std::move(events));
        newest = player.get();
        return player;
    });
    std::vector<int> tracks;
    int lastFrame = -1;
    music.onChanged = [&] {
        if (tracks.empty() || tracks.back() != music.Track())
            tracks.push_back(music.Track());
        lastFrame = std::max(lastFrame, music.View().barPosition);
    };
    music.Start(reg);
    music.PlayPause();
    ASSERT_EQ(music.State(), PlayState::Playing);
    EXPECT_EQ(music.View().barMax, 10);

    QDeadlineTimer deadline(10000);
    char buffer[4 * FramePcmBytes];
    while (music.State() == PlayState::Playing && !deadline.hasExpired()) {
        newest->Pcm().read(buffer, sizeof buffer);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(tracks, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(lastFrame, 11);
    EXPECT_EQ(music.State(), PlayState::Stopped);
    EXPECT_EQ(music.View().barMax, 10);
}

TEST(Mp3PlayerCreation, NoDeviceMeansNoPlayer) {
    EXPECT_EQ(CreateQtMp3Player({}, QAudioDevice()), nullptr);
}

} // namespace
} // namespace pageloom
