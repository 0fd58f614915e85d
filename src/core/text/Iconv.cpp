/*
 * Wraps an iconv descriptor so that conversion always runs to the end of the input. Output is
 * collected through a 4 KB buffer. At each sequence iconv rejects, a callback appends a
 * replacement and says how many bytes to skip. The fixed-replacement overloads build that callback
 * from a text and a skip function.
 */
#include "core/text/Iconv.h"

#include <algorithm>
#include <cassert>
#include <cerrno>

namespace pageloom {

IconvConverter::IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    assert(cd_ != reinterpret_cast<iconv_t>(-1) && "glibc knows every encoding used here");
}

IconvConverter::~IconvConverter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd_);
}

std::string IconvConverter::Run(std::string_view input, std::string_view replacement,
                                const std::function<std::size_t(std::string_view)>& skip) {
    std::string out;
    out.reserve(input.size() * 3 / 2 + 4);
    Append(input, replacement, skip, out);
    return out;
}

void IconvConverter::Append(std::string_view input, std::string_view replacement,
                            const std::function<std::size_t(std::string_view)>& skip,
                            std::string& out) {
    Append(
        input,
        [&](std::string_view rest, std::string& into) {
            into.append(replacement);
            return skip(rest);
        },
        out);
}

void IconvConverter::Append(
    std::string_view input,
    const std::function<std::size_t(std::string_view rest, std::string& out)>& replace,
    std::string& out) {
    // Resets the shift state so nothing left from an earlier call affects this input.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
        // Output made before an error is kept, since iconv advances both pointers up to the
        // failing sequence.
        out.append(buffer, o - buffer);
        if (r != static_cast<size_t>(-1))
            break;
        // E2BIG only means the buffer filled; the loop appends it and resumes where iconv stopped.
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: a byte sequence that cannot be converted.
        size_t n = std::clamp<size_t>(replace(std::string_view(in, inLeft), out), 1, inLeft);
        in += n;
        inLeft -= n;
        // The clamp before keeps each skip between one byte and what is left, so the loop always
        // advances; the reset lets the next sequence start from the initial state.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
}

std::size_t Utf8SequenceLength(std::string_view rest) {
    const auto c = static_cast<unsigned char>(rest[0]);
    // A byte below 0xC0 counts alone; for "\xE4\xB8A" the lead asks for 3, one continuation
    // follows, so 2 is returned and 'A' is kept.
    const std::size_t n = c < 0xC0 ? 1 : Utf8LeadLength(c);
    std::size_t i = 1;
    while (i < n && i < rest.size() && (static_cast<unsigned char>(rest[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

} // namespace pageloom
