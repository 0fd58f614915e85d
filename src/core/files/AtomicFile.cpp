#include "core/files/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool WriteFileAtomically(const std::string& path, int count,
                         const std::function<std::string_view(int piece)>& pieceText,
                         Progress& progress, const std::string& caption) {
    const std::string partial = path + ".part~";
    bool ok = false;
    {
        std::unique_ptr<std::FILE, FileCloser> f(std::fopen(partial.c_str(), "wb"));
        if (f) {
            ProgressScope scope(progress, count, caption);
            ok = true;
            for (int i = 1; ok && i <= count; ++i) {
                scope.Step(i);
                const std::string_view piece = pieceText(i);
                ok = std::fwrite(piece.data(), 1, piece.size(), f.get()) == piece.size();
            }
            ok = std::fflush(f.get()) == 0 && ok;
        }
    }
    std::error_code ec;
    if (ok) {
        if (fs::exists(path, ec))
            fs::permissions(partial, fs::status(path, ec).permissions(), ec);
        fs::rename(partial, path, ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(partial, ec);
    return ok;
}

} // namespace pageloom
