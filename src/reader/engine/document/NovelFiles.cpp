/*
 * Classifies file names by their lower-cased extension against NovelExtensions, so "A.ZIP" counts
 * as a novel file but not as novel text.
 */
#include "reader/engine/document/NovelFiles.h"

#include "reader/engine/document/DocumentLoader.h"

#include <algorithm>

namespace pageloom {

bool IsNovelFile(const std::string& name) {
    return std::ranges::find(NovelExtensions, LowerExtension(name)) != NovelExtensions.end();
}

bool IsNovelText(const std::string& name) {
    const std::string extension = LowerExtension(name);
    return IsNovelFile(name) && extension != ".zip" && extension != ".blf";
}

} // namespace pageloom
