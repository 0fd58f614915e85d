// A novel's encoding told from its bytes and the conversions to and from the engine's GB18030 on
// any bytes: the detection gives the same answer from the parts of a file a reader looks at as
// from the whole; text converted from any encoding is whole GB18030 characters and goes out as
// well-formed bytes; piece by piece gives what the whole gives; well-formed bytes come back.
//
// The input: a byte of switches (pad the front with ASCII so that the first byte above 0x7F lies
// near the end of the first detection window; repeat the text past a whole window behind it),
// a byte for the padding's length, two bytes for where the pieces are cut, then the text.
#include "FuzzSupport.h"
#include "core/text/TextEncoding.h"

#include <algorithm>
#include <string>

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

// Well-formed UTF-16 in the given byte order: whole units, every surrogate in a pair.
bool IsWellFormedUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2)
        return false;
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a);
    };
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        if (u >= 0xDC00 && u <= 0xDFFF)
            return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 == units || unit(i + 1) < 0xDC00 || unit(i + 1) > 0xDFFF)
                return false;
            ++i;
        }
    }
    return true;
}

bool IsWellFormed(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return IsStrictUtf8(bytes, false);
    case TextEncoding::Utf16Le:
        return IsWellFormedUtf16(bytes, false);
    case TextEncoding::Utf16Be:
        return IsWellFormedUtf16(bytes, true);
    case TextEncoding::Gb18030:
        break;
    }
    return true;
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

    std::string bytes;
    if (switches & 1)
        bytes.assign(DetectionWindow - padding, 'a');
    bytes += text;
    if ((switches & 2) && !text.empty())
        while (bytes.size() <= 2 * DetectionWindow + 1)
            bytes += text;

    FUZZ_CHECK(DetectEncoding(bytes) == DetectAsAFileReaderDoes(bytes),
               "the parts a file reader takes tell the encoding the whole tells");

    FUZZ_CHECK(ToGb18030(bytes, {}) == bytes, "GB18030 bytes are the engine's text as they are");
    for (EncodingChoice choice :
         {EncodingChoice::Utf8, EncodingChoice::Utf16Le, EncodingChoice::Utf16Be}) {
        // Read without a mark, and with one when the bytes start with it.
        const SourceEncoding marked = ChosenEncoding(choice, bytes);
        const TextEncoding encoding = marked.encoding;
        for (const SourceEncoding from : {SourceEncoding{encoding, false}, marked}) {
            if (from == marked && !marked.byteOrderMark)
                continue;
            const std::string whole = ToGb18030(bytes, from);
            FUZZ_CHECK(IsWholeCharacters(whole), "converted text is whole GB18030 characters");
            FUZZ_CHECK(IsWellFormed(FromGb18030(whole, {encoding, false}), encoding),
                       "engine text goes out as well-formed bytes");

            // The first piece holds the whole mark, as the first piece a reader reads does.
            const std::size_t markSize = FromGb18030({}, from).size();
            const std::size_t at = std::max(markSize, cut % (bytes.size() + 1));
            std::string pieces;
            PieceDecoder decoder(from);
            decoder.Decode(std::string_view(bytes).substr(0, at), false, pieces);
            decoder.Decode(std::string_view(bytes).substr(at), true, pieces);
            FUZZ_CHECK(pieces == whole, "piece by piece gives what the whole gives");

            if (IsWellFormed(std::string_view(bytes).substr(markSize), encoding))
                FUZZ_CHECK(FromGb18030(whole, from) == bytes, "well-formed bytes come back");
        }
    }
    return 0;
}
