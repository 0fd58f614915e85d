// The message a starting reader hands to the reader already running on its display: the
// paths of the files to open, which the running reader treats as files dropped on its book.
// Bytes: the length of the body, then the body: the number of paths, then each path as its
// length and its bytes. Every number is 4 bytes, most significant first. A body of no paths
// asks the running reader only to show its book.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pageloom {

// The bounds of a message; a receiver refuses anything beyond them unread.
constexpr std::size_t HandOverMaxBytes = 1 << 20; // the whole message, length included
constexpr std::size_t HandOverMaxPaths = 10'000;

// True when `paths` fit one message and every path is one a receiver accepts: absolute
// (begins with "/") and without a NUL character.
bool FitsHandOver(const std::vector<std::string>& paths);

// The message carrying `paths`. Requires FitsHandOver(paths).
std::string EncodeHandOver(const std::vector<std::string>& paths);

// Reads one message as its bytes arrive, in pieces of any size. It holds at most the bytes
// the message declared, so a sender cannot make it hold more than HandOverMaxBytes.
class HandOverDecoder {
public:
    enum class State {
        Incomplete, // more bytes are needed
        Complete,   // the message is whole and valid: Paths() holds it
        Refused,    // beyond the bounds, malformed, or bytes after the message; final
    };

    // Adds the next bytes received and tells where the message stands.
    State Feed(std::string_view bytes);
    State Current() const { return state_; }
    // The paths of a complete message, in the order sent. Requires Current() == Complete.
    const std::vector<std::string>& Paths() const;

private:
    State Refuse();
    State Finish();

    State state_ = State::Incomplete;
    std::string bytes_;        // the message so far, up to its declared end
    std::size_t expected_ = 0; // the whole message's length, once its first 4 bytes are in
    std::vector<std::string> paths_;
};

} // namespace pageloom
