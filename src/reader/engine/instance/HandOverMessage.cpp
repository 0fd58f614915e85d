#include "reader/engine/instance/HandOverMessage.h"

#include <algorithm>
#include <cassert>

namespace pageloom {
namespace {

constexpr std::size_t NumberBytes = 4;

void AppendNumber(std::string& bytes, std::size_t number) {
    assert(number <= UINT32_MAX);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((number >> shift) & 0xff);
}

// The number at `at` of `bytes`. Requires at + 4 <= bytes.size().
std::size_t ReadNumber(std::string_view bytes, std::size_t at) {
    std::size_t number = 0;
    for (std::size_t i = 0; i < NumberBytes; ++i)
        number = number << 8 | static_cast<unsigned char>(bytes[at + i]);
    return number;
}

bool AcceptedPath(std::string_view path) {
    return path.starts_with('/') && path.find('\0') == std::string_view::npos;
}

std::size_t MessageLength(const std::vector<std::string>& paths) {
    std::size_t length = 2 * NumberBytes;
    for (const std::string& path : paths)
        length += NumberBytes + path.size();
    return length;
}

} // namespace

bool FitsHandOver(const std::vector<std::string>& paths) {
    return paths.size() <= HandOverMaxPaths && MessageLength(paths) <= HandOverMaxBytes &&
           std::all_of(paths.begin(), paths.end(),
                       [](const std::string& path) { return AcceptedPath(path); });
}

std::string EncodeHandOver(const std::vector<std::string>& paths) {
    assert(FitsHandOver(paths));
    std::string bytes;
    bytes.reserve(MessageLength(paths));
    AppendNumber(bytes, MessageLength(paths) - NumberBytes);
    AppendNumber(bytes, paths.size());
    for (const std::string& path : paths) {
        AppendNumber(bytes, path.size());
        bytes += path;
    }
    return bytes;
}

HandOverDecoder::State HandOverDecoder::Feed(std::string_view bytes) {
    if (state_ != State::Incomplete)
        return bytes.empty() ? state_ : Refuse();
    if (expected_ == 0) {
        const std::size_t take = std::min(bytes.size(), NumberBytes - bytes_.size());
        bytes_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (bytes_.size() < NumberBytes)
            return state_;
        const std::size_t body = ReadNumber(bytes_, 0);
        if (body < NumberBytes || body > HandOverMaxBytes - NumberBytes)
            return Refuse();
        expected_ = NumberBytes + body;
    }
    if (bytes.size() > expected_ - bytes_.size())
        return Refuse();
    bytes_.append(bytes);
    return bytes_.size() == expected_ ? Finish() : state_;
}

const std::vector<std::string>& HandOverDecoder::Paths() const {
    assert(state_ == State::Complete);
    return paths_;
}

HandOverDecoder::State HandOverDecoder::Refuse() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    paths_.clear();
    return state_ = State::Refused;
}

// Every length must stay inside the message and the paths must end exactly at its end.
HandOverDecoder::State HandOverDecoder::Finish() {
    const std::string_view message = bytes_;
    std::size_t at = NumberBytes;
    const std::size_t count = ReadNumber(message, at);
    at += NumberBytes;
    if (count > HandOverMaxPaths)
        return Refuse();
    for (std::size_t i = 0; i < count; ++i) {
        if (message.size() - at < NumberBytes)
            return Refuse();
        const std::size_t length = ReadNumber(message, at);
        at += NumberBytes;
        if (length > message.size() - at || !AcceptedPath(message.substr(at, length)))
            return Refuse();
        paths_.emplace_back(message.substr(at, length));
        at += length;
    }
    if (at != message.size())
        return Refuse();
    bytes_.clear();
    bytes_.shrink_to_fit();
    return state_ = State::Complete;
}

} // namespace pageloom
