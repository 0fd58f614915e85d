#include "platform/pictures/EmfToSvg.h"

#include "platform/pictures/LittleEndian.h"

#include <emf2svg.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace pageloom {
namespace {

constexpr std::uint32_t HeaderType = 1;
constexpr std::uint32_t EndOfFileType = 14;
constexpr std::uint32_t Signature = 0x464D4520; // " EMF"
constexpr std::size_t HeaderSize = 88;          // the header record without its extensions
constexpr std::size_t SignatureAt = 40;
constexpr std::size_t DescriptionLengthAt = 60; // UTF-16 characters
constexpr std::size_t DescriptionAt = 64;

bool HeaderHolds(std::string_view emf, std::size_t headerSize) {
    if (headerSize < HeaderSize || U32At(emf, SignatureAt) != Signature)
        return false;
    // libemf2svg reads a description wherever its offset points, up to a null character when
    // its length is 0: an offset must come with a length, and both keep it inside the header.
    const std::uint64_t characters = U32At(emf, DescriptionLengthAt);
    const std::uint64_t at = U32At(emf, DescriptionAt);
    if (at == 0)
        return characters == 0;
    return characters != 0 && at >= HeaderSize && at + 2 * characters <= headerSize;
}

// The length of the EMF up to the end of its end-of-file record, or 0 when its records do not
// hold together.
std::size_t CheckedLength(std::string_view emf) {
    std::size_t at = 0;
    while (emf.size() - at >= 8) {
        const std::uint32_t type = U32At(emf, at);
        const std::uint32_t size = U32At(emf, at + 4);
        if (size < 8 || size % 4 != 0 || size > emf.size() - at)
            return 0;
        if ((at == 0) != (type == HeaderType))
            return 0;
        if (at == 0 && !HeaderHolds(emf, size))
            return 0;
        at += size;
        if (type == EndOfFileType)
            return at;
    }
    return 0;
}

} // namespace

std::optional<std::string> EmfToSvg(std::string_view emf) {
    if (emf.size() > MaxEmfBytes)
        return std::nullopt;
    const std::size_t length = CheckedLength(emf);
    if (length == 0)
        return std::nullopt;
    // The library takes the bytes as writable; it gets its own copy.
    std::string contents(emf.substr(0, length));
    char svgNamespace[] = "";
    generatorOptions options{};
    options.nameSpace = svgNamespace;
    options.svgDelimiter = true;
    char* out = nullptr;
    std::size_t outLength = 0;
    const int converted = emf2svg(contents.data(), contents.size(), &out, &outLength, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(out, &std::free);
    if (converted != 1 || out == nullptr || outLength == 0 || outLength > MaxEmfSvgBytes)
        return std::nullopt;
    return std::string(out, outLength);
}

} // namespace pageloom
