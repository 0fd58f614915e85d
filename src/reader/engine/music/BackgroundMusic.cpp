#include "reader/engine/music/BackgroundMusic.h"

#include "reader/engine/session/RegistryLayout.h"

namespace pageloom {

namespace {

std::string FileName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

} // namespace

std::string TrackEntry(int track, const std::string& path) {
    return std::to_string(track) + ". " + FileName(path);
}

std::string MusicFileNames(const std::vector<std::string>& files) {
    std::string line;
    for (const std::string& file : files)
        line += FileName(file) + " | ";
    return line;
}

BackgroundMusic::BackgroundMusic(CreateMp3Player createPlayer)
    : createPlayer_(std::move(createPlayer)) {}

BackgroundMusic::~BackgroundMusic() = default;

void BackgroundMusic::Start(Registry& reg) {
    files_.clear();
    for (int i = 0;; ++i) {
        std::string path = ReadRegStr(reg, SoundKey, MusicFileValue(i), "");
        if (path.empty())
            break;
        files_.push_back(std::move(path));
    }
    repeat_ = ReadRegBool(reg, SoundKey, RepeatMusicValue, false);
    available_ = true;
    state_ = PlayState::Stopped;
    played_ = false;
    track_ = 0;
    StopPlaying();
}

void BackgroundMusic::Save(Registry& reg) const {
    reg.Update([&] {
        const int count = static_cast<int>(files_.size());
        for (int n = 0; n < count; ++n)
            WriteRegStr(reg, SoundKey, MusicFileValue(n), files_[n]);
        WriteRegStr(reg, SoundKey, MusicFileValue(count), "");
        WriteRegBool(reg, SoundKey, RepeatMusicValue, repeat_);
    });
}

std::string BackgroundMusic::FirstFolder() const {
    if (files_.empty())
        return {};
    const std::string& first = files_.front();
    const std::size_t slash = first.rfind('/');
    return slash == std::string::npos ? std::string() : first.substr(0, slash);
}

void BackgroundMusic::PlayPause() {
    if (state_ == PlayState::Playing) {
        player_->Pause();
        view_.playHint = PlayHint;
        state_ = PlayState::Paused;
    } else if (state_ == PlayState::Paused) {
        player_->Play();
        view_.playHint = PauseHint;
        state_ = PlayState::Playing;
    } else {
        Advance();
    }
}

void BackgroundMusic::StopPlaying() {
    if (state_ == PlayState::Playing || state_ == PlayState::Paused ||
        state_ == PlayState::Stopped) {
        state_ = PlayState::StopRequested;
        Advance();
    }
}

void BackgroundMusic::OpenFiles(std::vector<std::string> paths) {
    if (!available_ || paths.empty())
        return;
    files_ = std::move(paths);
    ShowList();
    track_ = 0;
    played_ = false;
    view_.controlsEnabled = true;
    state_ = PlayState::Stopped;
    PlayPause();
}

void BackgroundMusic::Previous() {
    Step(-2);
}

void BackgroundMusic::Next() {
    Step(0);
}

void BackgroundMusic::Step(int by) {
    // The track number counts the track opened last, so the next one is the advance's own
    // step and the one before the current one is two back.
    track_ += by;
    if (track_ < 0 || track_ > static_cast<int>(files_.size()))
        track_ = 0;
    Advance();
}

void BackgroundMusic::ChooseTrack(int index) {
    if (files_.empty() || index == track_ - 1 || index < 0 ||
        index >= static_cast<int>(files_.size()))
        return;
    track_ = index;
    Advance();
}

void BackgroundMusic::MoveTo(int frame) {
    view_.barPosition = frame;
    if (state_ != PlayState::Unavailable && player_)
        player_->Seek(frame);
}

bool BackgroundMusic::RenewPlayer() {
    player_.reset();
    Mp3PlayerEvents events;
    events.actFrame = [this](int frame) {
        view_.barPosition = frame;
        Changed();
    };
    events.threadEnded = [this] {
        Advance();
        Changed();
    };
    player_ = createPlayer_(std::move(events));
    return player_ != nullptr;
}

void BackgroundMusic::ShowList() {
    view_.entries.clear();
    for (std::size_t i = 0; i < files_.size(); ++i)
        view_.entries.push_back(TrackEntry(static_cast<int>(i) + 1, files_[i]));
}

void BackgroundMusic::ResetBar() {
    view_.barPosition = 0;
    view_.barMax = player_->FrameCount();
}

void BackgroundMusic::Changed() {
    if (onChanged)
        onChanged();
}

void BackgroundMusic::Advance() {
    if (!available_)
        return;
    const int count = static_cast<int>(files_.size());
    // Files that failed in this advance. Once every file has failed, the list stops even
    // with repeat on, instead of going round for ever.
    int failures = 0;
    for (;;) {
        if (count == 0) {
            // With nothing to open every advance ends in a stop, which needs no player.
            player_.reset();
            state_ = PlayState::StopRequested;
        } else if (!RenewPlayer()) {
            available_ = false;
            state_ = PlayState::Unavailable;
            view_.controlsEnabled = false;
            view_.panelEnabled = false;
            view_.entries = {NoPlayerEntry};
            view_.selected = 0;
            return;
        }
        if (state_ == PlayState::StopRequested) {
            state_ = PlayState::Stopped;
            track_ = 0;
            played_ = false;
            view_.playHint = PlayHint;
            if (count > 0) {
                view_.controlsEnabled = true;
                ShowList();
                view_.selected = 0;
                player_->Stop();
                player_->Open(files_.front());
                ResetBar();
            } else {
                view_.controlsEnabled = false;
                view_.entries = {NoFilesEntry};
                view_.selected = 0;
            }
            return;
        }
        ++track_;
        if (track_ > count || failures >= count) {
            if (repeat_ && played_ && failures < count) {
                track_ = 1;
            } else {
                state_ = PlayState::StopRequested;
                continue;
            }
        }
        view_.selected = track_ - 1;
        const std::string& file = files_[track_ - 1];
        if (player_->Open(file) != 0 || player_->Play() != 0) {
            ++failures;
            continue;
        }
        played_ = true;
        view_.playHint = PauseHint;
        state_ = PlayState::Playing;
        ResetBar();
        return;
    }
}

} // namespace pageloom
