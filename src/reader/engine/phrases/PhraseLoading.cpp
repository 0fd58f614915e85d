/*
 * Builds each direction's converter from OpenCC dictionary files. LoadPhraseConverter reads the
 * files that the direction's ChainLayout names and hands them to a PhraseChain, together with the
 * matching decoder and target table. PhraseConverterFor keeps one result per direction in a static
 * that is made on first call.
 */
#include "reader/engine/phrases/PhraseLoading.h"

#include "reader/engine/phrases/Big5Units.h"
#include "reader/engine/phrases/ChainLayout.h"
#include "reader/engine/phrases/Gb18030Units.h"
#include "reader/engine/phrases/PhraseEngine.h"

#include <map>

namespace pageloom {
namespace {

struct Loaded {
    std::unique_ptr<PhraseConverter> converter;
    std::string error;
};

template <PhraseDirection direction> const Loaded& LoadedOnce() {
    // A function-local static is initialised once even when threads race to reach it; a failed
    // load is kept too, with its message, so it is never tried again.
    static const Loaded loaded = [] {
        Loaded result;
        result.converter = LoadPhraseConverter(direction, OpenccDataFolder, result.error);
        return result;
    }();
    return loaded;
}

} // namespace

std::unique_ptr<PhraseConverter>
LoadPhraseConverter(PhraseDirection direction, const std::string& folder, std::string& error) {
    const ChainLayout layout = LayoutOf(direction);
    // std::map nodes stay in place as more are added, so the pointers handed to the groups stay
    // valid while later files are read; the map dies on return, after PhraseChain has copied what
    // it needs.
    std::map<std::string, Dictionary> read; // each file once, however often the chain uses it
    auto dictionary = [&](const std::string& name) -> const Dictionary* {
        if (auto known = read.find(name); known != read.end())
            return &known->second;
        // On failure `error` already names the file, and the callers below return null at once.
        std::optional<Dictionary> entries = ReadOpenccDictionary(folder + "/" + name, error);
        return entries ? &read.emplace(name, std::move(*entries)).first->second : nullptr;
    };

    const Dictionary* segmentation = dictionary(layout.segmentation);
    if (!segmentation)
        return nullptr;
    std::vector<std::vector<const Dictionary*>> chain;
    for (const std::vector<std::string>& names : layout.chain) {
        std::vector<const Dictionary*>& group = chain.emplace_back();
        for (const std::string& name : names) {
            const Dictionary* entries = dictionary(name);
            if (!entries)
                return nullptr;
            group.push_back(entries);
        }
    }

    const bool fromGb = direction == PhraseDirection::GbToBig5;
    auto engine = std::make_unique<PhraseEngine>(
        PhraseEngine{fromGb ? std::unique_ptr<const UnitDecoder>(std::make_unique<Gb18030Units>())
                            : std::unique_ptr<const UnitDecoder>(std::make_unique<Big5Units>()),
                     std::make_unique<PhraseChain>(*segmentation, chain),
                     fromGb ? TargetBytes::Big5() : TargetBytes::Gb18030()});
    return std::make_unique<PhraseConverter>(std::move(engine));
}

const PhraseConverter* PhraseConverterFor(PhraseDirection direction, std::string& error) {
    const Loaded& loaded = direction == PhraseDirection::GbToBig5
                               ? LoadedOnce<PhraseDirection::GbToBig5>()
                               : LoadedOnce<PhraseDirection::Big5ToGb>();
    // `error` is written only on failure and is left alone otherwise.
    if (!loaded.converter)
        error = loaded.error;
    return loaded.converter.get();
}

} // namespace pageloom
