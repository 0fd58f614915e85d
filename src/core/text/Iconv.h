// A glibc iconv conversion that never stops at a bad sequence: it puts a replacement in its
// place and goes on. One object per direction and thread (iconv keeps state).
#pragma once

#include <iconv.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pageloom {

class IconvConverter {
public:
    // From encoding `from` to encoding `to`, iconv's names.
    IconvConverter(const char* to, const char* from);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // Converts all of `input`. Where a byte sequence cannot be converted (malformed, cut off
    // at the end, or without a character in the target), `replacement` is appended and
    // `skip(rest)` bytes of the rest are passed over (at least one).
    std::string Run(std::string_view input, std::string_view replacement,
                    const std::function<std::size_t(std::string_view rest)>& skip);
    // The same, appending the result to `out`.
    void Append(std::string_view input, std::string_view replacement,
                const std::function<std::size_t(std::string_view rest)>& skip, std::string& out);
    // The same, with the replacement told by `replace(rest, out)`, which appends it to `out`
    // and says how many bytes of `rest` to pass over (at least one).
    void Append(std::string_view input,
                const std::function<std::size_t(std::string_view rest, std::string& out)>& replace,
                std::string& out);

private:
    iconv_t cd_;
};

// How long the UTF-8 sequence that `lead` (0xC0 or above) starts says it is: 2, 3 or 4, the
// larger leads counting as 4.
inline std::size_t Utf8LeadLength(unsigned char lead) {
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// How many bytes of a UTF-8 sequence that cannot be converted to pass over at the start of
// `rest`: its lead and the continuation bytes the lead asks for, as far as they are there; a
// continuation byte without a lead alone.
std::size_t Utf8SequenceLength(std::string_view rest);

} // namespace pageloom
