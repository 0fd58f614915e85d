#include "platform/pictures/EmfToSvg.h"

#include "platform/pictures/LittleEndian.h"
#include "platform/pictures/SvgPicture.h"

#include <emf2svg.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace pageloom {
namespace {

constexpr std::uint32_t HeaderType = 1;
constexpr std::uint32_t EndOfFileType = 14;
constexpr std::uint32_t Signature = 0x464D4520; // " EMF"
constexpr std::size_t HeaderSize = 88;          // the header record without its extensions
constexpr std::size_t SignatureAt = 40;
constexpr std::size_t DescriptionLengthAt = 60; // UTF-16 characters
constexpr std::size_t DescriptionAt = 64;

// The records whose text libemf2svg writes into the SVG as it stands.
constexpr std::uint32_t FontType = 82;       // EMR_EXTCREATEFONTINDIRECTW: the face name
constexpr std::uint32_t TextTypeA = 83;      // EMR_EXTTEXTOUTA
constexpr std::uint32_t TextTypeW = 84;      // EMR_EXTTEXTOUTW
constexpr std::uint32_t SmallTextType = 108; // EMR_SMALLTEXTOUT
constexpr std::size_t FaceNameAt = 40;       // 32 UTF-16 units in the LOGFONTW
constexpr std::size_t FaceNameUnits = 32;
constexpr std::size_t TextCountAt = 44; // EMRTEXT after the bounds, mode and scales
constexpr std::size_t TextOffsetAt = 48;
constexpr std::size_t TextOptionsAt = 52;
constexpr std::size_t TextFieldsEnd = 56; // what libemf2svg reads of the record ends here
constexpr std::size_t SmallCountAt = 16;
constexpr std::size_t SmallOptionsAt = 20;
constexpr std::size_t SmallTextAt = 36;      // after the optional bounds
constexpr std::uint32_t GlyphIndexes = 0x10; // ETO_GLYPH_INDEX
constexpr std::uint32_t NoBounds = 0x100;    // ETO_NO_RECT
constexpr std::uint32_t SmallChars = 0x200;  // ETO_SMALL_CHARS

// libemf2svg writes each text as <![CDATA[...]]> and each face name as an attribute value in
// double quotes, byte for byte. Before the library sees the text, every "]" becomes this
// control character (which XML never holds, so the library writes no other), and after it
// every one becomes "]" closing a section of its own: no text can end the CDATA early.
constexpr char16_t BracketMark = u'\v';
constexpr std::string_view BracketSection = "]]]><![CDATA[";

// What a stretch of text in the copy given to the library becomes in the SVG.
enum class TextKind {
    FaceName, // an attribute value
    Text,     // the content of a text element
};

struct TextSpan {
    std::size_t at;
    std::size_t units;
    bool wide; // UTF-16 units, else bytes
    TextKind kind;
};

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

// Adds the text of the record at `at` of `size` bytes to `spans`; false when the record is
// too short for its fields or its text lies outside it. Text given as glyph indexes is emptied
// in `copy`: libemf2svg maps indexes back to characters through whatever system font the face
// name finds, reading past its table for an index the font lacks.
bool AddText(std::string& copy, std::size_t at, std::uint32_t type, std::size_t size,
             std::vector<TextSpan>& spans) {
    const std::string_view record(copy.data() + at, size);
    switch (type) {
    case FontType:
        if (size < FaceNameAt + 2 * FaceNameUnits)
            return false;
        spans.push_back({at + FaceNameAt, FaceNameUnits, true, TextKind::FaceName});
        return true;
    case TextTypeA:
    case TextTypeW: {
        if (size < TextFieldsEnd)
            return false;
        const std::uint32_t options = U32At(record, TextOptionsAt);
        if (options & GlyphIndexes) {
            const std::uint32_t cleared = options & ~GlyphIndexes;
            for (std::size_t i = 0; i < 4; ++i) {
                copy[at + TextOptionsAt + i] = static_cast<char>(cleared >> (8 * i));
                copy[at + TextCountAt + i] = '\0';
            }
            return true;
        }
        const bool wide = type == TextTypeW;
        const std::uint64_t units = U32At(record, TextCountAt);
        const std::uint64_t offset = U32At(record, TextOffsetAt);
        if (units != 0 && (offset < TextFieldsEnd || offset + units * (wide ? 2 : 1) > size))
            return false;
        spans.push_back({at + offset, units, wide, TextKind::Text});
        return true;
    }
    case SmallTextType: {
        if (size < SmallTextAt)
            return false;
        const std::uint32_t options = U32At(record, SmallOptionsAt);
        const std::uint64_t units = U32At(record, SmallCountAt);
        const bool wide = (options & SmallChars) == 0;
        const std::uint64_t offset = SmallTextAt + (options & NoBounds ? 0 : 16);
        // libemf2svg reads a small text of no length up to a null character, wherever it is.
        if (units == 0 || offset + units * (wide ? 2 : 1) > size)
            return false;
        spans.push_back({at + offset, units, wide, TextKind::Text});
        return true;
    }
    default:
        return true;
    }
}

// The EMF up to the end of its end-of-file record with its text records found, or nothing
// when its records do not hold together.
std::optional<std::string> CheckedCopy(std::string_view emf, std::vector<TextSpan>& spans) {
    std::string copy(emf);
    std::size_t at = 0;
    while (emf.size() - at >= 8) {
        const std::uint32_t type = U32At(emf, at);
        const std::uint32_t size = U32At(emf, at + 4);
        if (size < 8 || size % 4 != 0 || size > emf.size() - at)
            return std::nullopt;
        if ((at == 0) != (type == HeaderType))
            return std::nullopt;
        if (at == 0 && !HeaderHolds(emf, size))
            return std::nullopt;
        if (!AddText(copy, at, type, size, spans))
            return std::nullopt;
        at += size;
        if (type == EndOfFileType) {
            copy.resize(at);
            return copy;
        }
    }
    return std::nullopt;
}

bool IsControl(char16_t c) {
    return c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

// The unit `c` as the SVG may hold it, for text of `kind`. Null characters stay: the library
// ends the text there.
char16_t SafeUnit(char16_t c, bool wide, TextKind kind) {
    if (c == 0)
        return c;
    if (kind == TextKind::FaceName)
        return IsControl(c) || c == u'"' || c == u'<' || c == u'>' || c == u'&' ? u' ' : c;
    if (c == u']')
        return BracketMark;
    if (IsControl(c) || (!wide && c >= 0x80))
        return u' ';
    return c;
}

// Rewrites the text of `span` in `copy` so that the library writes it as text of its kind,
// with every "]" marked. UTF-16 that XML cannot hold (a lone surrogate, U+FFFE, U+FFFF)
// becomes U+FFFD.
void MakeSafe(std::string& copy, const TextSpan& span) {
    const std::string_view bytes(copy);
    const auto unit = [&](std::size_t i) -> char16_t {
        return span.wide ? U16At(bytes, span.at + 2 * i)
                         : static_cast<unsigned char>(bytes[span.at + i]);
    };
    const auto put = [&](std::size_t i, char16_t c) {
        if (span.wide) {
            copy[span.at + 2 * i] = static_cast<char>(c & 0xFF);
            copy[span.at + 2 * i + 1] = static_cast<char>(c >> 8);
        } else {
            copy[span.at + i] = static_cast<char>(c);
        }
    };
    for (std::size_t i = 0; i < span.units; ++i) {
        const char16_t c = unit(i);
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (span.wide && high && i + 1 < span.units && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) <= 0xDFFF) {
            ++i; // a whole pair
            continue;
        }
        if (span.wide && ((c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE))
            put(i, u'\uFFFD');
        else
            put(i, SafeUnit(c, span.wide, span.kind));
    }
}

// The library's SVG with every marked "]" written back, or nothing beyond MaxEmfSvgBytes.
std::optional<std::string> WithBrackets(std::string_view svg) {
    std::string out;
    out.reserve(svg.size());
    for (char c : svg) {
        if (c == static_cast<char>(BracketMark))
            out += BracketSection;
        else
            out += c;
        if (out.size() > MaxEmfSvgBytes)
            return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<std::string> EmfToSvg(std::string_view emf) {
    if (emf.size() > MaxEmfBytes)
        return std::nullopt;
    std::vector<TextSpan> spans;
    // The library takes the bytes as writable; it gets its own copy.
    std::optional<std::string> contents = CheckedCopy(emf, spans);
    if (!contents)
        return std::nullopt;
    for (const TextSpan& span : spans)
        MakeSafe(*contents, span);
    char svgNamespace[] = "";
    generatorOptions options{};
    options.nameSpace = svgNamespace;
    options.svgDelimiter = true;
    char* out = nullptr;
    std::size_t outLength = 0;
    const int converted = emf2svg(contents->data(), contents->size(), &out, &outLength, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(out, &std::free);
    if (converted != 1 || out == nullptr || outLength == 0 || outLength > MaxEmfSvgBytes)
        return std::nullopt;
    std::optional<std::string> svg = WithBrackets(std::string_view(out, outLength));
    if (!svg || !IsSelfContainedSvg(*svg))
        return std::nullopt;
    return svg;
}

} // namespace pageloom
