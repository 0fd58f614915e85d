/*
 * Wraps two iconv converters for one-character lookups that share one output buffer. Decode and
 * Encode each reject any input that iconv cannot wholly convert.
 */
#include "reader/engine/phrases/IconvCodePoint.h"

#include <cstring>

namespace pageloom {
namespace {

// Runs `converter` over all of `input` into `out`; false when any of it could not be converted.
bool ConvertAll(IconvConverter& converter, std::string_view input, std::string& out) {
    bool whole = true;
    out.clear();
    converter.Append(
        input,
        [&](std::string_view rest, std::string&) {
            // Records that some input failed to convert.
            whole = false;
            return rest.size();
        },
        out);
    return whole;
}

} // namespace

IconvCodePoint::IconvCodePoint(const char* encoding)
    : toUnicode_("UTF-32LE", encoding), fromUnicode_(encoding, "UTF-32LE") {}

std::optional<char32_t> IconvCodePoint::Decode(std::string_view bytes) {
    // Exactly four bytes of UTF-32 output means exactly one code point; zero or two characters are
    // rejected.
    if (!ConvertAll(toUnicode_, bytes, out_) || out_.size() != 4)
        return std::nullopt;
    char32_t c;
    std::memcpy(&c, out_.data(), 4);
    return c;
}

std::optional<std::string> IconvCodePoint::Encode(char32_t c) {
    // The code point's four bytes are fed in memory order as the UTF-32LE input.
    const char* code = reinterpret_cast<const char*>(&c);
    if (!ConvertAll(fromUnicode_, std::string_view(code, 4), out_) || out_.empty())
        return std::nullopt;
    // out_ is a member, so it is copied into the result.
    return out_;
}

} // namespace pageloom
