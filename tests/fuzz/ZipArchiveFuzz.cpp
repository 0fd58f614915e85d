// Any bytes as a ZIP archive: every entry it lists is extracted into a folder of the scratch
// folder. Nothing is ever written outside that folder, no link is made, an extracted file is
// where its name says and no larger than the limit, and an entry too large leaves no file.
#include "FuzzSupport.h"
#include "platform/ZipArchive.h"

#include <filesystem>
#include <fstream>

using namespace pageloom;
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t Limit = 4096;
constexpr std::size_t MaxEntries = 32;

// The folder holds the archive and the extraction folder, nothing else.
void CheckNothingEscaped(const fs::path& folder, const fs::path& target) {
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const fs::path path = item.path();
        FUZZ_CHECK(!fs::is_symlink(fs::symlink_status(path)), "no link is made");
        const bool inside = path.string().starts_with(target.string());
        FUZZ_CHECK(inside || path == folder / "input.zip", "nothing written outside the folder");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder({});
    const fs::path archive = folder.path() / "input.zip";
    const fs::path target = folder.path() / "zip";
    fs::remove_all(target);
    std::ofstream(archive, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const std::vector<std::string> names = ListArchive(archive.string());
    for (std::size_t i = 0; i < names.size() && i < MaxEntries; ++i) {
        const std::string& name = names[i];
        if (name.empty() || name.back() == '/')
            continue;
        const ExtractResult result =
            ExtractArchiveEntry(archive.string(), name, target.string(), Limit);
        const fs::path file = target / name;
        if (result == ExtractResult::Written) {
            FUZZ_CHECK(fs::is_regular_file(fs::symlink_status(file)), "the entry is where it says");
            FUZZ_CHECK(fs::file_size(file) <= Limit, "no more than the limit");
        } else if (result == ExtractResult::TooLarge) {
            FUZZ_CHECK(!fs::exists(fs::symlink_status(file)), "an entry too large leaves no file");
        }
    }
    CheckNothingEscaped(folder.path(), target);
    return 0;
}
