// A novel's encoding told from its bytes and the conversions to and from the engine's GB18030 on
// any bytes: the detection gives the same answer from the parts of a file a reader looks at as
// from the whole; a stray NUL in place of an ASCII byte changes no answer of the UTF-8 test
// and makes no text of ASCII bytes UTF-16; text converted from any encoding is whole GB18030
// characters and goes out as well-formed bytes; piece by piece gives what the whole gives;
// well-formed bytes come back.
//
// The input: a byte of switches, a byte for the padding's length, two bytes for where the text is
// cut into pieces, then the text. For the detection the switches make a file of the text: ASCII
// before it, so that its first byte above 0x7F lies near the end of the first detection window,
// and the text repeated past a whole window after that.
#include "FuzzSupport.h"
#include "core/text/TextEncoding.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

using namespace pageloom;

namespace {

// The parts DetectEncoding(EncodingSample) looks at, taken from `bytes` as a reader of the file
// takes them: the first window; from the first byte above 0x7F, searched window by window, one
// window and a byte more, that byte telling whether the file goes on.
SourceEncoding DetectAsAFileReaderDoes(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, DetectionWindow);
    std::size_t offset = 0;
    std::string_view window = head;
    auto high = [](char c) { return static_cast<unsigned char>(c) > 0x7F; };
    std::size_t at = std::find_if(window.begin(), window.end(), high) - window.begin();
    while (at == window.size() && window.size() == DetectionWindow) {
        offset += window.size();
        window = bytes.substr(offset, DetectionWindow);
        at = std::find_if(window.begin(), window.end(), high) - window.begin();
    }
    std::string_view fromFirstHigh;
    if (at < window.size())
        fromFirstHigh = bytes.substr(offset + at, DetectionWindow + 1);
    const bool goesOn = fromFirstHigh.size() > DetectionWindow;
    return DetectEncoding(EncodingSample{head, fromFirstHigh.substr(0, DetectionWindow), goesOn});
}

// A UTF-16 unit of `bytes` in the given byte order.
char16_t Utf16Unit(std::string_view bytes, std::size_t i, bool bigEndian) {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a);
}

// The code points of `bytes` in UTF-16, or nothing unless every unit is whole and every
// surrogate in a pair.
std::optional<std::u32string> Utf16CodePoints(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2)
        return std::nullopt;
    const std::size_t units = bytes.size() / 2;
    std::u32string out;
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = Utf16Unit(bytes, i, bigEndian);
        if (u >= 0xDC00 && u <= 0xDFFF)
            return std::nullopt;
        if (u < 0xD800 || u > 0xDBFF) {
            out += u;
            continue;
        }
        const char32_t low = i + 1 < units ? Utf16Unit(bytes, ++i, bigEndian) : 0;
        if (low < 0xDC00 || low > 0xDFFF)
            return std::nullopt;
        out += 0x10000 + ((u - 0xD800) << 10 | (low - 0xDC00));
    }
    return out;
}

// The code points of `bytes` in a Unicode encoding, or nothing when they are not well-formed.
std::optional<std::u32string> CodePoints(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return IsStrictUtf8(bytes, false) ? std::optional(fuzz::Utf8CodePoints(bytes))
                                          : std::nullopt;
    return Utf16CodePoints(bytes, encoding == TextEncoding::Utf16Be);
}

// Private-use code points that glibc's GB18030 has no bytes for: where GB18030-2005 put the
// characters that later got code points of their own. The reader reads them as U+FFFD.
bool OutsideGb18030(char32_t cp) {
    constexpr std::pair<char32_t, char32_t> Gaps[] = {
        {0xE78D, 0xE796}, {0xE816, 0xE818}, {0xE81E, 0xE81E}, {0xE826, 0xE826}, {0xE82B, 0xE82C},
        {0xE831, 0xE832}, {0xE83B, 0xE83B}, {0xE843, 0xE843}, {0xE854, 0xE855}, {0xE864, 0xE864}};
    return std::any_of(std::begin(Gaps), std::end(Gaps),
                       [cp](auto gap) { return cp >= gap.first && cp <= gap.second; });
}

// True when a walk by CharLength meets no byte that starts a character it does not finish: a
// lead byte 0x81-0xFE taken alone.
bool IsWholeCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharLength(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        if (length == 1 && lead >= 0x81 && lead <= 0xFE)
            return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t switches = in.Byte();
    const std::uint8_t padding = in.Byte();
    const std::size_t cut = std::size_t{in.Byte()} << 8 | in.Byte();
    const std::string_view text = in.Rest();

    std::string file;
    if (switches & 1)
        file.assign(DetectionWindow - padding, 'a');
    file += text;
    if ((switches & 2) && !text.empty())
        while (file.size() <= 2 * DetectionWindow + 1)
            file += text;
    const SourceEncoding told = DetectEncoding(file);
    FUZZ_CHECK(told == DetectAsAFileReaderDoes(file),
               "the parts a file reader takes tell the encoding the whole tells");

    // The file with a stray NUL, where the cut falls when that is an ASCII byte.
    if (!file.empty() && static_cast<unsigned char>(file[cut % file.size()]) < 0x80) {
        std::string withNul = file;
        withNul[cut % file.size()] = '\0';
        const SourceEncoding toldWithNul = DetectEncoding(withNul);
        FUZZ_CHECK((told.encoding == TextEncoding::Utf8) ==
                       (toldWithNul.encoding == TextEncoding::Utf8),
                   "a NUL is UTF-8 as any ASCII byte is");
        const bool ascii = std::all_of(file.begin(), file.end(), [](char c) {
            return c != '\0' && static_cast<unsigned char>(c) < 0x80;
        });
        // Four units may be a quarter zeros; five may not.
        if (ascii && file.size() >= 10)
            FUZZ_CHECK(toldWithNul == SourceEncoding{}, "one zero byte in ASCII is no UTF-16");
    }

    // The conversions on the text alone: padding and repeats would only slow them down.
    FUZZ_CHECK(ToGb18030(text, {}) == text, "GB18030 bytes are the engine's text as they are");
    for (EncodingChoice choice :
         {EncodingChoice::Utf8, EncodingChoice::Utf16Le, EncodingChoice::Utf16Be}) {
        // Read without a mark, and with one when the bytes start with it.
        const SourceEncoding marked = ChosenEncoding(choice, text);
        const TextEncoding encoding = marked.encoding;
        for (const SourceEncoding from : {SourceEncoding{encoding, false}, marked}) {
            if (from == marked && !marked.byteOrderMark)
                continue;
            const std::string whole = ToGb18030(text, from);
            FUZZ_CHECK(IsWholeCharacters(whole), "converted text is whole GB18030 characters");
            FUZZ_CHECK(CodePoints(FromGb18030(whole, {encoding, false}), encoding),
                       "engine text goes out as well-formed bytes");

            // The first piece holds the whole mark, as the first piece a reader reads does.
            const std::size_t markSize = FromGb18030({}, from).size();
            const std::size_t at = std::max(markSize, cut % (text.size() + 1));
            std::string pieces;
            PieceDecoder decoder(from);
            decoder.Decode(text.substr(0, at), false, pieces);
            decoder.Decode(text.substr(at), true, pieces);
            FUZZ_CHECK(pieces == whole, "piece by piece gives what the whole gives");

            const std::optional<std::u32string> content =
                CodePoints(text.substr(markSize), encoding);
            if (content && std::none_of(content->begin(), content->end(), OutsideGb18030))
                FUZZ_CHECK(FromGb18030(whole, from) == text, "well-formed bytes come back");
        }
    }
    return 0;
}
