// The reader's background music: a list of MPEG audio files played one after another through
// the Mp3Player port, with a fresh player for every track and none while the list is empty (a
// player opens the sound output, which a reader without music never needs). It keeps the list, the
// track, the play state and what the music window shows; the window calls one function per button
// and draws View() after each call and after onChanged.
#pragma once

#include "core/ports/Mp3Player.h"
#include "core/settings/Registry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pageloom {

enum class PlayState {
    Playing = 0,
    Paused = 1,
    StopRequested = 2, // only while the stop is carried out
    Stopped = 3,
    Unavailable = 4, // no player could be made; for good
};

// The track list's single entry when no player can be made, and when the list is empty.
inline constexpr char NoPlayerEntry[] = "初始化MP3错误。";
inline constexpr char NoFilesEntry[] = "没有选择背景音乐文件。";
// The hint (and picture) of the play/pause button.
inline constexpr char PlayHint[] = "播放";
inline constexpr char PauseHint[] = "暂停播放";

// What the music window shows.
struct MusicView {
    // The track list: "N. name" for each file, or one of the single entries above.
    std::vector<std::string> entries;
    int selected = -1;
    // Play, stop, previous, next and the position bar.
    bool controlsEnabled = false;
    // The whole panel; off only when there is no player.
    bool panelEnabled = true;
    const char* playHint = PlayHint;
    // The position bar: 0 .. barMax frames.
    int barMax = 100;
    int barPosition = 0;
};

class BackgroundMusic {
public:
    explicit BackgroundMusic(CreateMp3Player createPlayer);
    ~BackgroundMusic();
    BackgroundMusic(const BackgroundMusic&) = delete;
    BackgroundMusic& operator=(const BackgroundMusic&) = delete;

    // Loads the list and the repeat switch from the Sound key and, when the list has a file,
    // makes the first player and opens the first file without playing it.
    void Start(Registry& reg);
    // Writes the list, its empty terminator and the repeat switch (each time the window
    // closes). Values after the terminator stay as they are.
    void Save(Registry& reg) const;

    // The play/pause button: pauses, goes on, or plays the next track (track 1 after a stop).
    void PlayPause();
    // The stop button: stops and opens the first file again.
    void StopPlaying();
    // Files chosen in the open dialog replace the list, and track 1 plays.
    void OpenFiles(std::vector<std::string> paths);
    // The track before the current one (the first stays first), and the one after it.
    void Previous();
    void Next();
    // The entry `index` (from 0) chosen in the track list plays, unless it is the current track.
    void ChooseTrack(int index);
    // The user moved the position bar to `frame`.
    void MoveTo(int frame);
    void SetRepeat(bool repeat) { repeat_ = repeat; }

    bool Repeat() const { return repeat_; }
    PlayState State() const { return state_; }
    // 0 before the first track, else the track opened last (from 1).
    int Track() const { return track_; }
    // Set once a track has started; cleared by stop and by a new list.
    bool Played() const { return played_; }
    // False for good once a player could not be made; true until one was asked for.
    bool Available() const { return available_; }
    const std::vector<std::string>& Files() const { return files_; }
    // The folder of the first file, where the open dialog starts; empty for an empty list.
    std::string FirstFolder() const;
    const MusicView& View() const { return view_; }

    // Runs after the player's events changed the view (a frame playing, the next track).
    std::function<void()> onChanged;

private:
    void Advance();
    void Step(int by);
    bool RenewPlayer();
    void ShowList();
    void ResetBar();
    void Changed();

    CreateMp3Player createPlayer_;
    std::unique_ptr<Mp3Player> player_;
    std::vector<std::string> files_;
    int track_ = 0;
    PlayState state_ = PlayState::Stopped;
    bool played_ = false;
    bool available_ = false;
    bool repeat_ = false;
    MusicView view_;
};

// The track list entry of the file `path` at `track` (from 1): "3. name.mp3".
std::string TrackEntry(int track, const std::string& path);
// The settings dialog's line of the list: each file's name followed by " | ".
std::string MusicFileNames(const std::vector<std::string>& files);

} // namespace pageloom
