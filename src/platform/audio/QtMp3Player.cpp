/*
 * Plays an MPEG file by splitting the work between a decoding thread and the reading side. The
 * thread runs DecodeLoop and keeps the queue filled to about QueueLimit bytes. PcmDevice drains
 * that queue whenever the sink (or the owner) reads it, noting which frame starts and when the end
 * is reached. It passes that news to tell_, which posts it to context_ to run later on the thread
 * that owns it. The player's methods run on the owner's thread: they change Shared's flags under
 * its mutex and wake the decoding thread.
 */
#include "platform/audio/QtMp3Player.h"

#include "platform/audio/Mp3Decoder.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace pageloom {

namespace {

// About a third of a second of CD-quality sound decoded ahead of what sounds.
constexpr std::size_t QueueLimit = 64 * 1024;

} // namespace

// What the decoding thread and the reading side share, under `mutex`.
struct QtMp3Player::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    Mp3Decoder decoder;
    std::deque<DecodedFrame> queue;
    std::size_t frontRead = 0; // bytes of queue.front() already read
    std::size_t queuedBytes = 0;
    bool playing = false; // Play was called and no Stop since
    bool paused = false;
    bool decoderDone = false; // the file has no more frames
    // Makes threadEnded fire once per run; ClearQueue resets it for the next one.
    bool endTold = false;
    bool quit = false;

    // Callers hold the mutex. Clearing decoderDone lets decoding resume after a seek or stop that
    // follows the end of the file.
    void ClearQueue() {
        queue.clear();
        frontRead = 0;
        queuedBytes = 0;
        endTold = false;
        decoderDone = false;
    }

    void DecodeLoop() {
        std::unique_lock lock(mutex);
        for (;;) {
            // Decoding waits while stopped, at the end or with a full queue; pausing alone does
            // not stop it, so the queue just fills. The limit is checked before a push, so the
            // queue can pass it by one frame (65,000 queued plus a 4,608-byte frame).
            wake.wait(lock, [&] {
                return quit || (playing && !decoderDone && queuedBytes < QueueLimit);
            });
            if (quit)
                return;
            DecodedFrame frame;
            // Next runs with the mutex held, so the owner's calls wait for at most one frame's
            // decoding.
            if (!decoder.Next(frame)) {
                decoderDone = true;
                // With decoderDone set, the wait sleeps until ClearQueue clears it.
                continue;
            }
            queuedBytes += frame.pcm.size();
            queue.push_back(std::move(frame));
        }
    }
};

namespace {

// The queue as a device to read: each frame whose first byte is read is told as the frame
// now sounding, and the end once the last frame is read out.
class PcmDevice final : public QIODevice {
public:
    using Tell = std::function<void(std::vector<int> frames, bool ended)>;
    PcmDevice(std::shared_ptr<QtMp3Player::Shared> shared, Tell tell)
        : shared_(std::move(shared)), tell_(std::move(tell)) {}

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        std::vector<int> frames;
        bool ended = false;
        qint64 got = 0;
        {
            std::lock_guard lock(shared_->mutex);
            Shared& s = *shared_;
            // While stopped or paused, nothing is read, so the sink gets silence.
            if (!s.playing || s.paused)
                return 0;
            while (got < maxSize && !s.queue.empty()) {
                const DecodedFrame& front = s.queue.front();
                // frontRead being 0 means this read takes the frame's first byte, so the frame
                // starts sounding now.
                if (s.frontRead == 0)
                    frames.push_back(front.frame);
                // With 1,000 bytes asked and a 4,608-byte front frame already read to 4,000, 608
                // bytes come from it and 392 from the next frame.
                const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(maxSize - got),
                                                            front.pcm.size() - s.frontRead);
                std::copy_n(front.pcm.data() + s.frontRead, n, data + got);
                got += static_cast<qint64>(n);
                s.frontRead += n;
                s.queuedBytes -= n;
                if (s.frontRead == front.pcm.size()) {
                    s.queue.pop_front();
                    s.frontRead = 0;
                }
            }
            if (s.queue.empty() && s.decoderDone && !s.endTold) {
                s.endTold = true;
                ended = true;
            }
        }
        // Notifying after the lock is released wakes the decoding thread to refill the room just
        // freed.
        shared_->wake.notify_all();
        // tell_ runs outside the lock and only posts an event, so no owner code runs while the
        // mutex is held.
        if (!frames.empty() || ended)
            tell_(std::move(frames), ended);
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    using Shared = QtMp3Player::Shared;
    std::shared_ptr<Shared> shared_;
    Tell tell_;
};

} // namespace

QtMp3Player::QtMp3Player(Mp3PlayerEvents events, const QAudioDevice& output)
    : shared_(std::make_shared<Shared>()), alive_(std::make_shared<bool>(true)),
      context_(new QObject), output_(output) {
    // Events go through the event loop, so none runs inside a call of the owner's, and none
    // after the player is gone. The context outlives the player until the loop is back, so the
    // owner may destroy the player from inside an event.
    auto told = std::make_shared<Mp3PlayerEvents>(std::move(events));
    QObject* context = context_;
    std::shared_ptr<bool> alive = alive_;
    // The lambda copies context, alive and told, so posted events never touch the player object
    // itself.
    pcm_ = new PcmDevice(shared_, [context, alive, told](std::vector<int> frames, bool ended) {
        QMetaObject::invokeMethod(
            context,
            [alive, told, frames = std::move(frames), ended] {
                for (int frame : frames) {
                    // Checked before each frame because an actFrame handler may destroy the
                    // player; nothing runs after that.
                    if (!*alive)
                        return;
                    if (told->actFrame)
                        told->actFrame(frame);
                }
                if (ended && *alive && told->threadEnded)
                    told->threadEnded();
            },
            Qt::QueuedConnection);
    });
    // Unbuffered makes every read go straight to readData, so frames are reported as the sink
    // takes them and not read ahead.
    pcm_->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    decoding_ = std::thread([shared = shared_] { shared->DecodeLoop(); });
}

QtMp3Player::~QtMp3Player() {
    *alive_ = false;
    if (sink_ != nullptr) {
        // Stopping the sink first ensures it no longer reads pcm_ before pcm_ is deleted.
        sink_->stop();
        delete sink_;
    }
    {
        std::lock_guard lock(shared_->mutex);
        shared_->quit = true;
    }
    shared_->wake.notify_all();
    decoding_.join();
    delete pcm_;
    context_->deleteLater();
}

QIODevice& QtMp3Player::Pcm() {
    return *pcm_;
}

// Callers must hold the mutex; Seek and Stop both do.
void QtMp3Player::Restart(int frame) {
    // Under the lock: the decoding thread never queues a frame of the old position after this.
    shared_->ClearQueue();
    shared_->decoder.SeekFrame(frame);
}

int QtMp3Player::Open(const std::string& path) {
    // Stopping first halts the sink and rewinds before a different file replaces the open one;
    // returns 1 when the file cannot be opened.
    Stop();
    std::lock_guard lock(shared_->mutex);
    shared_->ClearQueue();
    return shared_->decoder.Open(path) ? 0 : 1;
}

int QtMp3Player::Play() {
    long rate = 0;
    int channels = 0;
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->decoder.IsOpen())
            return 1;
        rate = shared_->decoder.SampleRate();
        channels = shared_->decoder.Channels();
    }
    if (!output_.isNull()) {
        // A paused sink resumes where it stopped; otherwise playback starts afresh from the queue.
        if (sink_ != nullptr && paused_) {
            sink_->resume();
        } else {
            QAudioFormat format;
            format.setSampleRate(static_cast<int>(rate));
            format.setChannelCount(channels);
            format.setSampleFormat(QAudioFormat::Int16);
            if (!output_.isFormatSupported(format))
                return 2;
            // The existing sink is reused when the file's format matches, and replaced when it
            // does not.
            if (sink_ == nullptr || sink_->format() != format) {
                delete sink_;
                sink_ = new QAudioSink(output_, format);
            }
            sink_->start(pcm_);
        }
        if (sink_->error() != QAudio::NoError)
            return 2;
    }
    // With a null output no sink is made; the owner plays by reading Pcm().
    paused_ = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->playing = true;
        shared_->paused = false;
    }
    shared_->wake.notify_all();
    return 0;
}

int QtMp3Player::Pause() {
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->playing)
            return 1;
        // The paused flag makes readData give nothing even if the sink keeps pulling.
        shared_->paused = true;
    }
    if (sink_ != nullptr)
        sink_->suspend();
    paused_ = true;
    return 0;
}

int QtMp3Player::Seek(int frame) {
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->decoder.IsOpen())
            return 1;
        Restart(frame);
    }
    shared_->wake.notify_all();
    return 0;
}

int QtMp3Player::Stop() {
    if (sink_ != nullptr)
        sink_->stop();
    paused_ = false;
    // The lock is held through Restart(0), which clears the queue and rewinds to frame 0.
    std::lock_guard lock(shared_->mutex);
    shared_->playing = false;
    shared_->paused = false;
    Restart(0);
    return 0;
}

int QtMp3Player::FrameCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->decoder.FrameCount();
}

std::unique_ptr<Mp3Player> CreateQtMp3Player(Mp3PlayerEvents events, const QAudioDevice& output) {
    // A null device gives no player, as on a system without sound.
    if (output.isNull())
        return nullptr;
    return std::make_unique<QtMp3Player>(std::move(events), output);
}

std::unique_ptr<Mp3Player> CreateQtMp3Player(Mp3PlayerEvents events) {
    return CreateQtMp3Player(std::move(events), QMediaDevices::defaultAudioOutput());
}

} // namespace pageloom
