// Which of OpenCC's dictionaries a direction uses and how, as OpenCC's configurations
// /usr/share/opencc/s2tw.json (GB to BIG5) and tw2s.json (BIG5 to GB) lay them out: a
// dictionary that cuts the text into segments, then a chain of conversions, each a group of
// dictionaries tried in order.
#pragma once

#include "reader/engine/phrases/PhraseConversion.h"

#include <string>
#include <vector>

namespace pageloom {

struct ChainLayout {
    std::string segmentation;                    // a file name in the dictionary folder
    std::vector<std::vector<std::string>> chain; // the groups of the conversions, in order
};

ChainLayout LayoutOf(PhraseDirection direction);

// Where OpenCC's installed dictionaries live.
inline constexpr char OpenccDataFolder[] = "/usr/share/opencc";

} // namespace pageloom
