// Where a program keeps what it remembers between runs: a tree of keys (paths with
// backslashes, "Software\Yarrow\PageLoom\File") holding string values by name. Integers are
// stored as decimal text and booleans as "1"/"0"; a missing or unreadable value reads as
// its default. A store that cannot be written simply forgets: nothing ever stops for it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace pageloom {

class Registry {
public:
    virtual ~Registry() = default;

    // The value `name` of key `section`, or nothing when it is missing or unreadable.
    virtual std::optional<std::string> Read(const std::string& section,
                                            const std::string& name) = 0;
    // Creates the key if needed and writes the value.
    virtual void Write(const std::string& section, const std::string& name,
                       const std::string& value) = 0;
    // Deletes the key with all its values and subkeys.
    virtual void EraseKey(const std::string& section) = 0;

    // Runs `change` as one read-modify-write of the store that other programs may share: what
    // they wrote is read first, nobody else writes while `change` runs, and its changes are
    // stored together before anybody else may write. Reads inside see the fresh store. Calls
    // may nest; the outermost one does the work. A store of this program alone just runs it.
    virtual void Update(const std::function<void()>& change) { change(); }
};

// Typed access with defaults.
int ReadRegInt(Registry& reg, const std::string& section, const std::string& name, int def);
std::string ReadRegStr(Registry& reg, const std::string& section, const std::string& name,
                       const std::string& def);
bool ReadRegBool(Registry& reg, const std::string& section, const std::string& name, bool def);
void WriteRegInt(Registry& reg, const std::string& section, const std::string& name, int value);
void WriteRegStr(Registry& reg, const std::string& section, const std::string& name,
                 const std::string& value);
void WriteRegBool(Registry& reg, const std::string& section, const std::string& name, bool value);
void EraseRegKey(Registry& reg, const std::string& section);
bool RegValueExists(Registry& reg, const std::string& section, const std::string& name);

// Decimal text with an optional minus sign, nothing else; nothing when it is not one or
// does not fit an int.
std::optional<int> ParseDecimal(const std::string& text);

// A registry held in memory, for tests and for running without a settings file.
class MemoryRegistry : public Registry {
public:
    std::optional<std::string> Read(const std::string& section, const std::string& name) override;
    void Write(const std::string& section, const std::string& name,
               const std::string& value) override;
    void EraseKey(const std::string& section) override;

    // Every key with its values, keys in sorted order.
    const std::map<std::string, std::map<std::string, std::string>>& Keys() const { return keys_; }

private:
    std::map<std::string, std::map<std::string, std::string>> keys_;
};

} // namespace pageloom
