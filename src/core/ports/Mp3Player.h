// The player of MPEG audio files (MP1, MP2, MP3) behind the background music: it opens one
// file, plays it on its own thread and tells, on the thread that made it, which frame is
// playing and when the file has ended. The music engine makes a fresh player for every track.
// Programs make it with Qt Multimedia; tests use a fake.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pageloom {

// What a player tells its owner, always on the thread that made it and never inside one of
// the player's own calls. Nothing is told after the player is destroyed.
struct Mp3PlayerEvents {
    // The frame (counted from 0) whose sound is now playing.
    std::function<void(int frame)> actFrame;
    // The file has played to its end.
    std::function<void()> threadEnded;
};

class Mp3Player {
public:
    virtual ~Mp3Player() = default;

    // Every call answers 0 on success, anything else on failure.

    // Opens the file `path` (stopping what played before) at its first frame, without playing.
    virtual int Open(const std::string& path) = 0;
    // Plays from the current frame, or goes on after Pause.
    virtual int Play() = 0;
    virtual int Pause() = 0;
    // Moves to `frame` (counted from 0); while playing, the sound goes on from there.
    virtual int Seek(int frame) = 0;
    // Ends playing and goes back to the first frame.
    virtual int Stop() = 0;
    // The number of frames of the open file, 0 when none is open.
    virtual int FrameCount() const = 0;
};

// Makes a player that tells `events`; nothing when no player can be made (no sound output).
using CreateMp3Player = std::function<std::unique_ptr<Mp3Player>(Mp3PlayerEvents events)>;

} // namespace pageloom
