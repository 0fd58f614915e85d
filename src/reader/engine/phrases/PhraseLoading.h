// Building a PhraseConverter from OpenCC's dictionary files. PhraseConverterFor loads from the
// installed folder once per direction; tests may load from a folder of their own.
#pragma once

#include "reader/engine/phrases/PhraseConversion.h"

#include <memory>
#include <string>

namespace pageloom {

// The converter of `direction` made from the dictionaries in `folder` (the files that
// ChainLayout.h names); null, with `error` set, when one of them cannot be read.
std::unique_ptr<PhraseConverter> LoadPhraseConverter(PhraseDirection direction,
                                                     const std::string& folder, std::string& error);

} // namespace pageloom
