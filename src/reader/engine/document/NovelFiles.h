// The files the reader takes for novels by their names: what the archive chooser lists and
// what a folder conversion (`book --save-to`) takes from a folder.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pageloom {

// The extensions of the files the reader opens, with their dot, in lower case.
inline constexpr std::array<std::string_view, 9> NovelExtensions = {
    ".txt", ".htm", ".html", ".rtf", ".ldf", ".ini", ".zip", ".gb", ".blf"};

// True when `name` ends in one of NovelExtensions, in any letter case.
bool IsNovelFile(const std::string& name);

// True for a novel file that holds its own text: every novel file but those that name other
// books, ZIP archives (".zip") and library files (".blf").
bool IsNovelText(const std::string& name);

} // namespace pageloom
