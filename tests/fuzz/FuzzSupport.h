// What every fuzz target shares: a property check that stays on in release builds, and a reader
// that takes parameters off the front of the fuzz input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// A broken property aborts: libFuzzer reports the input as a crash and saves it, the replay
// test fails on it. Unlike assert() it does not vanish with NDEBUG.
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, what);        \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace pageloom::fuzz {

// The code points of well-formed UTF-8 (IsStrictUtf8 tells which text is).
inline std::u32string Utf8CodePoints(std::string_view bytes) {
    std::u32string points;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        points += cp;
        i += n;
    }
    return points;
}

// The fuzz input as parameters followed by a text. Reading past the end gives zeros and empty
// strings, so every input, however short, is a valid case.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t Byte() {
        if (rest_.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // The next `n` bytes, fewer at the end.
    std::string_view Take(std::size_t n) {
        const std::string_view piece = rest_.substr(0, n);
        rest_.remove_prefix(piece.size());
        return piece;
    }
    // Everything not read yet.
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

// A private folder below the temporary folder holding the given files (a name ending in "/" is
// a folder, made before the files), removed when the program ends.
class ScratchFolder {
public:
    using Files = std::initializer_list<std::pair<const char*, const char*>>; // name, content

    explicit ScratchFolder(Files files) {
        namespace fs = std::filesystem;
        std::string name = (fs::temp_directory_path() / "pageloom-fuzz-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr)
            std::abort();
        path_ = fs::absolute(name).lexically_normal();
        for (const auto& [file, content] : files)
            if (std::string_view(file).ends_with('/'))
                fs::create_directories(path_ / file);
        for (const auto& [file, content] : files)
            if (!std::string_view(file).ends_with('/'))
                std::ofstream(path_ / file, std::ios::binary) << content;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace pageloom::fuzz
