// A library file with any content, expanded in a folder that holds two documents and two
// libraries naming each other (lines may name them by relative path: the program runs in that
// folder). The expansion lists distinct names, no more than asked, each one a regular file or
// an archive entry reference, and reports each failing name once.
#include "FuzzSupport.h"
#include "core/files/RegularFile.h"
#include "reader/engine/document/ArchiveReference.h"
#include "reader/engine/session/LibraryFiles.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

using namespace pageloom;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder({{"folder.blf/", ""},
                                             {"a.txt", "x"},
                                             {"b.txt", "y"},
                                             {"one.blf", "a.txt\r\ntwo.blf\r\n"},
                                             {"two.blf", "b.txt\r\none.blf\r\nmissing.txt\r\n"}});
    static const bool inFolder = chdir(folder.path().c_str()) == 0;
    FUZZ_CHECK(inFolder, "runs in its folder");
    fuzz::FuzzInput input(data, size);
    const std::size_t keep = 1 + input.Byte() % 50;
    const fs::path library = folder.path() / "input.blf";
    std::ofstream(library, std::ios::binary | std::ios::trunc) << input.Rest();

    const LibraryExpansion expansion = ExpandLibrary(library.string(), keep);
    FUZZ_CHECK(expansion.newestFirst.size() <= keep, "no more names than asked");
    FUZZ_CHECK(static_cast<std::size_t>(expansion.registrations) >= expansion.newestFirst.size(),
               "every listed name was registered");
    const std::set<std::string> names(expansion.newestFirst.begin(), expansion.newestFirst.end());
    FUZZ_CHECK(names.size() == expansion.newestFirst.size(), "names are distinct");
    for (const std::string& name : names)
        FUZZ_CHECK(IsArchiveReference(name) || IsRegularFile(name), "names are files");
    std::set<std::string> failed;
    for (const FileError& error : expansion.errors)
        FUZZ_CHECK(failed.insert(error.file).second, "each failing name reported once");
    return 0;
}
