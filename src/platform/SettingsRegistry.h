// The reader's registry tree (HKEY_LOCAL_MACHINE) kept in one file that a person can read and
// edit: the text form of a registry export (core/settings/RegFile.h), UTF-8.
//
// Changes reach the disk when they are made: in a program with a QCoreApplication, when the
// event loop next takes over, so the many values one command writes (the defaults, the
// settings at close) cost one file write; without an application, at each change. Changes that
// leave the file's text as it is (the values every start writes) write nothing. Each write
// replaces the file as a whole (a new file renamed over the old one), so a crash or a full disk
// leaves the previous file; copies a killed write left behind are removed when the store is
// opened.
//
// Several programs may share the file. A write takes the lock beside it ("NAME.lock", released
// by the system when a program dies), reads what the others stored meanwhile, lays this
// program's changes over it value by value, and writes the result; Update runs a whole
// read-modify-write under the lock. A file that cannot be read or written is skipped
// silently: reads give what this run wrote, and writes are kept for a later try.
#pragma once

#include "core/files/FileLock.h"
#include "core/settings/RegFile.h"
#include "core/settings/Registry.h"

#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pageloom {

class SettingsRegistry : public Registry {
public:
    // Opens (and reads) the file at `filePath`; it is created by the first write, together with
    // its folder when that is missing.
    explicit SettingsRegistry(const std::string& filePath);
    ~SettingsRegistry() override;
    SettingsRegistry(const SettingsRegistry&) = delete;
    SettingsRegistry& operator=(const SettingsRegistry&) = delete;

    std::optional<std::string> Read(const std::string& section, const std::string& name) override;
    void Write(const std::string& section, const std::string& name,
               const std::string& value) override;
    // Deletes the key with all its values and subkeys; the root itself is never deleted.
    void EraseKey(const std::string& section) override;
    void Update(const std::function<void()>& change) override;

    // Writes whatever is still pending now (after a failed write, tries again). The destructor
    // does the same.
    void Sync();

    const std::string& FilePath() const { return path_; }

private:
    // A change not yet on disk: a value written, or a key erased (`value` unset).
    struct Change {
        std::string section;
        std::string name;
        std::optional<std::string> value;
    };

    void Record(Change change);
    // The file as stored now, with the pending changes laid over it; false when the file
    // exists but cannot be read.
    bool Refresh();
    // Writes the tree when there are pending changes; the caller holds the lock.
    void Store();
    void ScheduleStore();

    std::string path_;
    RegTree tree_;                      // the file as last read, with the pending changes applied
    std::optional<std::string> stored_; // the file's text as last read or written; unset: none
    std::vector<Change> pending_;       // in the order they were made
    bool readable_ = true;              // the file could be read (or did not exist) when last tried
    std::unique_ptr<FileLock> update_;  // held while Update runs
    int updateDepth_ = 0;
    bool storeScheduled_ = false;
    std::unique_ptr<QObject> context_; // the deferred write dies with the store
};

} // namespace pageloom
