/*
 * Keeps an in-memory tree in step with a shared file: each Write or EraseKey is applied to the
 * tree and queued as a Change, and Sync, under the file lock, rereads the file, replays the queue
 * over it and writes the result atomically. Update holds the lock across a callback, nesting by
 * depth, and writes once at the outermost exit.
 */
#include "platform/SettingsRegistry.h"

#include "core/files/AtomicFile.h"
#include "core/files/FileLock.h"
#include "core/files/RegularFile.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <filesystem>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

// Far more than the reader ever writes; a larger file is not a settings file.
constexpr std::uintmax_t MaxSettingsFileSize = 16 << 20;

// An unset value erases the whole section; name is then ignored.
void Apply(RegTree& tree, const std::string& section, const std::string& name,
           const std::optional<std::string>& value) {
    if (value)
        tree[NormalKeyPath(section)][name] = *value;
    else
        EraseKeyPath(tree, section);
}

} // namespace

SettingsRegistry::SettingsRegistry(const std::string& filePath)
    : path_(filePath), context_(std::make_unique<QObject>()) {
    FileLock lock(path_);
    RemoveLeftoverTemporaries(path_);
    Refresh();
}

SettingsRegistry::~SettingsRegistry() {
    Sync();
}

std::optional<std::string> SettingsRegistry::Read(const std::string& section,
                                                  const std::string& name) {
    auto key = tree_.find(NormalKeyPath(section));
    if (key == tree_.end())
        return std::nullopt;
    auto value = key->second.find(name);
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

void SettingsRegistry::Write(const std::string& section, const std::string& name,
                             const std::string& value) {
    Record({section, name, value});
}

void SettingsRegistry::EraseKey(const std::string& section) {
    // An empty normalized path is the root, which is never erased.
    if (NormalKeyPath(section).empty())
        return;
    Record({section, "", std::nullopt});
}

void SettingsRegistry::Record(Change change) {
    Apply(tree_, change.section, change.name, change.value);
    pending_.push_back(std::move(change));
    // Inside Update the write waits for the outermost exit.
    if (updateDepth_ == 0)
        ScheduleStore();
}

bool SettingsRegistry::Refresh() {
    FileResult<std::string> text = ReadRegularFile(path_, "", MaxSettingsFileSize);
    std::error_code ec;
    // symlink_status counts a dangling link as existing; only a missing path reads as empty. Any
    // other failure leaves tree_ unchanged.
    readable_ = text.ok() || !fs::exists(fs::symlink_status(path_, ec));
    if (!readable_)
        return false;
    stored_ = text ? std::optional<std::string>(text.value()) : std::nullopt;
    tree_ = stored_ ? ParseRegFile(*stored_) : RegTree{};
    // Replaying in order lets later changes win: a write after an erase of its key survives.
    for (const Change& change : pending_)
        Apply(tree_, change.section, change.name, change.value);
    return true;
}

void SettingsRegistry::Store() {
    if (pending_.empty() || !readable_)
        return;
    std::string text = FormatRegFile(tree_);
    // Skips writes that change no text; an unset stored_ never equals a string.
    if (text == stored_) {
        pending_.clear();
        return;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    NoProgress quiet;
    // On failure pending_ stays, so the next Sync tries again.
    if (WriteFileAtomically(
            path_, 1, [&](int) { return std::string_view(text); }, quiet, "")) {
        pending_.clear();
        stored_ = std::move(text);
    }
}

// With an application the file is written once the event loop takes over again, so the values
// of one command cost one write; without one, now.
void SettingsRegistry::ScheduleStore() {
    if (!QCoreApplication::instance()) {
        Sync();
        return;
    }
    // One queued write serves every change made before the loop runs.
    if (storeScheduled_)
        return;
    storeScheduled_ = true;
    QMetaObject::invokeMethod(
        context_.get(),
        [this] {
            storeScheduled_ = false;
            Sync();
        },
        Qt::QueuedConnection);
}

void SettingsRegistry::Sync() {
    if (pending_.empty())
        return;
    FileLock lock(path_);
    if (Refresh())
        Store();
}

void SettingsRegistry::Update(const std::function<void()>& change) {
    // Only the outermost call takes the lock and rereads.
    if (updateDepth_++ == 0) {
        update_ = std::make_unique<FileLock>(path_);
        Refresh();
    }
    struct Leave {
        SettingsRegistry& self;
        // Runs even when change throws, so the depth and lock are always released.
        ~Leave() {
            if (--self.updateDepth_ == 0) {
                self.Store();
                self.update_.reset();
            }
        }
    } leave{*this};
    change();
}

} // namespace pageloom
