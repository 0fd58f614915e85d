// The text of a registry export, the form the settings file takes: a header line, then each
// key in brackets below HKEY_LOCAL_MACHINE followed by its values as "name"="text".
//
//     Windows Registry Editor Version 5.00
//
//     [HKEY_LOCAL_MACHINE\Software\Yarrow\PageLoom]
//     "窗口宽度"="596"
//     "自动转换为GB/BIG5码"="1"
//
// Key paths are kept as the program names them ("Software\Yarrow\PageLoom"), without the
// root; value names and texts are UTF-8 and may hold any character, line breaks included.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pageloom {

// Orders key paths name by name, so a key's subkeys follow it directly ("A", "A\B", "A 2").
struct KeyPathLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// Key path -> value name -> text.
using RegTree = std::map<std::string, std::map<std::string, std::string>, KeyPathLess>;

// A key path with empty names dropped: "\A\\B\" -> "A\B".
std::string NormalKeyPath(std::string_view path);

// Every well-formed value of a key below HKEY_LOCAL_MACHINE, from a file in UTF-8 (with or
// without a byte order mark) or UTF-16LE with its mark, the registry editor's own form.
// Anything else (comments, other roots, deletions, binary values, broken lines) is passed
// over one line at a time; a quoted text may run over line ends. dword values come back as
// their signed decimal text.
RegTree ParseRegFile(std::string_view bytes);

// The file for a tree, keys and names in order, LF line ends. Keys without values are left
// out.
std::string FormatRegFile(const RegTree& tree);

// Removes the key at `path` with all its subkeys.
void EraseKeyPath(RegTree& tree, const std::string& path);

} // namespace pageloom
