// The reader's registry tree (HKEY_LOCAL_MACHINE) kept in one file that a person can read and
// edit: the text form of a registry export, UTF-8, with key paths and value names exactly as
// the program uses them.
//
//     Windows Registry Editor Version 5.00
//
//     [HKEY_LOCAL_MACHINE\Software\Yarrow\PageLoom]
//     "窗口宽度"="596"
//     "自动转换为GB/BIG5码"="1"
//
// Changes reach the disk when they are made: in a program with a QCoreApplication, when the
// event loop next takes over, so the many values one command writes (the defaults, the settings
// at close, the 50 slots of the recent-file list) cost one file write; without an application,
// at each change. Each write replaces the file as a whole (a new file renamed over the old one),
// so a crash or a full disk leaves the previous file. A lock file beside it keeps two running
// readers from writing over each other's changes. A file that cannot be read or written is
// skipped silently: reads give nothing, and writes are kept in memory for this run only.
#pragma once

#include "core/settings/Registry.h"

#include <QSettings>
#include <memory>
#include <optional>
#include <string>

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

    // Writes whatever is still pending now (after a failed write, tries again). The destructor
    // does the same.
    void Sync();

    const std::string& FilePath() const { return path_; }

private:
    void Changed();

    std::string path_;
    std::unique_ptr<QSettings> settings_;
};

// The QSettings format of that file. Its keys are made by RegSettingsKey and RegSettingsGroup:
// QSettings splits keys at "/" and "\", so both are replaced inside key and value names by
// private-use characters, and value names carry a mark that no key name can carry.
QSettings::Format RegFileFormat();
QString RegSettingsGroup(const std::string& section);
QString RegSettingsKey(const std::string& section, const std::string& name);

} // namespace pageloom
