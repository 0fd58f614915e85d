// The themes of the "主题" menu: ready-made book pictures shipped in the "theme" folder of the
// program's data.
#pragma once

#include <array>
#include <string>

namespace pageloom {

struct Theme {
    const char* caption; // the menu item
    int code;            // 1: the built-in book, 2..6: a picture file
    const char* file;    // in the theme folder; empty for the built-in book
};

inline constexpr std::array<Theme, 6> Themes{{
    {"默认主题", 1, ""},
    {"主题一：刀光剑影", 2, "主题一：刀光剑影.jpg"},
    {"主题二：魔幻斑点", 3, "主题二：魔幻斑点.jpg"},
    {"主题三：绿意盎然", 4, "主题三：绿意盎然.jpg"},
    {"主题四：开卷有益", 5, "主题四：开卷有益.jpg"},
    {"主题五：经典主题", 6, "主题五：经典主题.bmp"},
}};

// The path of a theme's picture for the program in `appDir`: in the "theme" folder beside the
// program (the build tree) or in the installed data folder (ProgramDataFile).
std::string ThemePicturePath(const std::string& appDir, const std::string& file);

} // namespace pageloom
