// What a PhraseConverter is made of: the source encoding's walk, OpenCC's chain on code points,
// the target encoding's bytes.
#pragma once

#include "reader/engine/phrases/CodeUnits.h"
#include "reader/engine/phrases/PhraseChain.h"
#include "reader/engine/phrases/TargetBytes.h"

#include <memory>

namespace pageloom {

struct PhraseEngine {
    std::unique_ptr<const UnitDecoder> source;
    std::unique_ptr<const PhraseChain> chain;
    TargetBytes target;
};

} // namespace pageloom
