// What every fuzz target shares: a property check that stays on in release builds, and a reader
// that takes parameters off the front of the fuzz input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace pageloom::fuzz
