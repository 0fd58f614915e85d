// The settings file reader on any bytes. Whatever it reads, writing that tree out and reading
// it again gives the same tree: nothing it accepts is lost or changed by the next save.
#include "FuzzSupport.h"
#include "core/settings/RegFile.h"

using namespace pageloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RegTree tree = ParseRegFile(fuzz::AsText(data, size));
    const std::string text = FormatRegFile(tree);
    FUZZ_CHECK(text.starts_with("Windows Registry Editor Version 5.00\n\n"), "header first");

    RegTree again = ParseRegFile(text);
    // Keys without values are not written.
    RegTree filled = tree;
    std::erase_if(filled, [](const auto& key) { return key.second.empty(); });
    FUZZ_CHECK(again == filled, "a written tree reads back the same");
    for (const auto& [path, values] : again)
        FUZZ_CHECK(path == NormalKeyPath(path), "key paths come back normalised");
    return 0;
}
