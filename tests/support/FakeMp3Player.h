// Players for the music engine's tests: every call any of them gets goes into one log, files
// named in `bad` fail to open, and the test plays the part of the player's thread by telling
// the newest player's events.
#pragma once

#include "core/ports/Mp3Player.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pageloom {

class FakeMp3Players {
public:
    std::vector<std::string> log;
    std::set<std::string> bad;
    // Frames of each file; files not named have 100.
    std::map<std::string, int> frames;
    // How many more players can be made; after that making one fails.
    int creatable = 1000;
    int made = 0;

    CreateMp3Player Factory() {
        return [this](Mp3PlayerEvents events) -> std::unique_ptr<Mp3Player> {
            if (creatable <= 0)
                return nullptr;
            --creatable;
            ++made;
            auto player = std::make_unique<Player>(*this, std::move(events));
            live_ = player.get();
            return player;
        };
    }

    bool HasPlayer() const { return live_ != nullptr; }

    // The newest player's file has played to its end (the owner may destroy the player).
    void EndTrack() {
        Mp3PlayerEvents events = live_->events;
        events.threadEnded();
    }
    void PlayFrame(int frame) {
        Mp3PlayerEvents events = live_->events;
        events.actFrame(frame);
    }

    // The log since the last call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

private:
    struct Player final : Mp3Player {
        Player(FakeMp3Players& owner, Mp3PlayerEvents events)
            : owner(owner), events(std::move(events)) {}
        ~Player() override {
            if (owner.live_ == this)
                owner.live_ = nullptr;
        }
        int Open(const std::string& path) override {
            owner.log.push_back("Open " + path);
            if (owner.bad.count(path)) {
                count = 0;
                return 1;
            }
            auto known = owner.frames.find(path);
            count = known == owner.frames.end() ? 100 : known->second;
            return 0;
        }
        int Play() override {
            owner.log.push_back("Play");
            return count > 0 ? 0 : 1;
        }
        int Pause() override { return Note("Pause"); }
        int Seek(int frame) override { return Note("Seek " + std::to_string(frame)); }
        int Stop() override { return Note("Stop"); }
        int FrameCount() const override { return count; }

        int Note(const std::string& call) {
            owner.log.push_back(call);
            return 0;
        }

        FakeMp3Players& owner;
        Mp3PlayerEvents events;
        int count = 0;
    };

    Player* live_ = nullptr;
};

} // namespace pageloom
