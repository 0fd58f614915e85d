// One of OpenCC's installed dictionaries (an .ocd2 file), read through libopencc's own reader
// into plain code-point strings: each key with the first of its values, which is the one OpenCC
// converts to.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pageloom {

struct DictionaryEntry {
    std::u32string key; // never empty
    std::u32string value;
};

using Dictionary = std::vector<DictionaryEntry>;

// The entries of the dictionary file at `path`, in the file's order. When the file is missing,
// no regular file, or not a dictionary libopencc can read (cut short, a wrong header, text that
// is no UTF-8), none, and `error` tells so in Chinese and then in English, naming the file.
std::optional<Dictionary> ReadOpenccDictionary(const std::string& path, std::string& error);

} // namespace pageloom
