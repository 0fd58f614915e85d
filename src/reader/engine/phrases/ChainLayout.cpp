/*
 * Each direction maps to its segmentation dictionary and its chain of dictionary groups.
 */
#include "reader/engine/phrases/ChainLayout.h"

namespace pageloom {

ChainLayout LayoutOf(PhraseDirection direction) {
    switch (direction) {
    case PhraseDirection::GbToBig5: // s2tw.json
        return {"STPhrases.ocd2", {{"STPhrases.ocd2", "STCharacters.ocd2"}, {"TWVariants.ocd2"}}};
    case PhraseDirection::Big5ToGb: // tw2s.json
        return {"TSPhrases.ocd2",
                {{"TWVariantsRevPhrases.ocd2", "TWVariantsRev.ocd2"},
                 {"TSPhrases.ocd2", "TSCharacters.ocd2"}}};
    }
    // Reached only for a value outside the enumeration: no segmentation and no chain.
    return {};
}

} // namespace pageloom
