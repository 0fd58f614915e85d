/*
 * Implements the typed helpers over any Registry and the in-memory store. Integers and booleans
 * are written as decimal text through Write. Reads fall back to the caller's default when the
 * value is missing or is not a whole decimal. MemoryRegistry keeps keys in a map of maps keyed by
 * the section text exactly as given.
 */
#include "core/settings/Registry.h"

#include <charconv>

namespace pageloom {

std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Partial parses are rejected: for "12a" from_chars stops at 'a', so ptr != end; "3000000000"
    // gives result_out_of_range; a leading '+' or space fails in from_chars itself.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

int ReadRegInt(Registry& reg, const std::string& section, const std::string& name, int def) {
    std::optional<std::string> text = reg.Read(section, name);
    std::optional<int> value = text ? ParseDecimal(*text) : std::nullopt;
    return value.value_or(def);
}

std::string ReadRegStr(Registry& reg, const std::string& section, const std::string& name,
                       const std::string& def) {
    return reg.Read(section, name).value_or(def);
}

bool ReadRegBool(Registry& reg, const std::string& section, const std::string& name, bool def) {
    // The default passes through as 1 or 0, so a stored "2" or "-1" reads true and "yes" yields
    // def.
    return ReadRegInt(reg, section, name, def ? 1 : 0) != 0;
}

void WriteRegInt(Registry& reg, const std::string& section, const std::string& name, int value) {
    reg.Write(section, name, std::to_string(value));
}

void WriteRegStr(Registry& reg, const std::string& section, const std::string& name,
                 const std::string& value) {
    reg.Write(section, name, value);
}

void WriteRegBool(Registry& reg, const std::string& section, const std::string& name, bool value) {
    reg.Write(section, name, value ? "1" : "0");
}

void EraseRegKey(Registry& reg, const std::string& section) {
    reg.EraseKey(section);
}

bool RegValueExists(Registry& reg, const std::string& section, const std::string& name) {
    return reg.Read(section, name).has_value();
}

std::optional<std::string> MemoryRegistry::Read(const std::string& section,
                                                const std::string& name) {
    auto key = keys_.find(section);
    if (key == keys_.end())
        return std::nullopt;
    auto value = key->second.find(name);
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

void MemoryRegistry::Write(const std::string& section, const std::string& name,
                           const std::string& value) {
    // operator[] creates the key's map on first write, so Write never fails on a missing key.
    keys_[section][name] = value;
}

void MemoryRegistry::EraseKey(const std::string& section) {
    // Matching the key itself or the prefix with its backslash erases "A" and "A\B" but keeps
    // siblings such as "A 2" or "AB"; paths are compared as given, without normalizing.
    const std::string below = section + "\\";
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (it->first == section || it->first.starts_with(below))
            it = keys_.erase(it);
        else
            ++it;
    }
}

} // namespace pageloom
