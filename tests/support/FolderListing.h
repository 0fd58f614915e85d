// The names in a folder, for tests that check what a write left beside its target.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace pageloom {

// The names of the entries in `folder`, sorted.
inline std::set<std::string> Listing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace pageloom
