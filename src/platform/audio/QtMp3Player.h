// The MPEG audio player of the programs: libmpg123 decodes on a thread of the player's own
// into a short queue of frames, Qt Multimedia's QAudioSink plays what it pulls from the queue
// on the thread that made the player, and the player tells which frame starts to sound and
// when the file has sounded to its end on that same thread.
#pragma once

#include "core/ports/Mp3Player.h"

#include <QAudioDevice>

#include <memory>
#include <thread>

class QAudioSink;
class QIODevice;
class QObject;

namespace pageloom {

class QtMp3Player final : public Mp3Player {
public:
    // A player sounding through `output`. With a null device it has no sound of its own: the
    // sound is whatever is read from Pcm(), and reading it is what plays the file.
    explicit QtMp3Player(Mp3PlayerEvents events, const QAudioDevice& output = QAudioDevice());
    ~QtMp3Player() override;
    QtMp3Player(const QtMp3Player&) = delete;
    QtMp3Player& operator=(const QtMp3Player&) = delete;

    int Open(const std::string& path) override;
    int Play() override;
    int Pause() override;
    int Seek(int frame) override;
    int Stop() override;
    int FrameCount() const override;

    // The decoded sound of the open file from the current frame on, 16-bit samples in the
    // file's rate and channels, interleaved. Only while playing and not paused does it give
    // anything; read on the thread that made the player.
    QIODevice& Pcm();

    struct Shared;

private:
    void Restart(int frame);

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<bool> alive_;
    QObject* context_;
    QIODevice* pcm_;
    QAudioDevice output_;
    QAudioSink* sink_ = nullptr;
    bool paused_ = false;
    std::thread decoding_;
};

// A player sounding through `output`; nothing when that is no device (a system without sound).
std::unique_ptr<Mp3Player> CreateQtMp3Player(Mp3PlayerEvents events, const QAudioDevice& output);
// A player sounding through the system's default output; nothing when there is none.
std::unique_ptr<Mp3Player> CreateQtMp3Player(Mp3PlayerEvents events);

} // namespace pageloom
