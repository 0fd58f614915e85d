#include "platform/pictures/WmfToSvg.h"

#include "core/text/Gbk.h"
#include "platform/pictures/LittleEndian.h"
#include "platform/pictures/SvgPicture.h"

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pageloom {
namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::size_t PlaceableSize = 22;
constexpr std::size_t MetaHeaderSize = 18;
constexpr std::uint16_t EndOfFileFunction = 0;
constexpr std::uint16_t TextOutFunction = 0x0521;
constexpr std::uint16_t ExtTextOutFunction = 0x0A32;
constexpr double DotsPerInch = 96;

// libwmf's SVG device writes each text as the content of a <text> element, byte for byte: "<"
// and "&" make markup, and bytes of GBK characters are no UTF-8. Every text the device will
// write is known from the records, so each is found again in the SVG, where it must be, and
// written back decoded from GBK and escaped. libwmf is given this letter for every byte beyond
// ASCII: its fonts' encoding leaves most of those bytes undefined, and it gives up on a file
// whose text holds one.
constexpr char WideByteStandIn = 'x';

// One text the device writes: the bytes as libwmf has them and the UTF-8 text shown instead.
struct DrawnText {
    std::string drawn;
    std::string shown;
};

bool PlaceableHolds(std::string_view wmf) {
    if (wmf.size() < PlaceableSize)
        return false;
    const auto coordinate = [wmf](std::size_t at) {
        return static_cast<std::int16_t>(U16At(wmf, at));
    };
    const std::uint16_t inch = U16At(wmf, 14);
    return inch != 0 && coordinate(6) != coordinate(10) && coordinate(8) != coordinate(12);
}

// Records whose bitmaps libwmf decodes though its SVG device never draws them (it writes no
// images here): its bitmap reader loops over the size a bitmap declares, however little data
// follows, and has overrun its buffers before.
bool IsBitmapBlit(std::uint16_t function) {
    switch (function) {
    case 0x0922: // BITBLT
    case 0x0940: // DIBBITBLT
    case 0x0B23: // STRETCHBLT
    case 0x0B41: // DIBSTRETCHBLT
    case 0x0D33: // SETDIBTODEV
    case 0x0F43: // STRETCHDIB
        return true;
    default:
        return false;
    }
}
bool IsBitmapBrush(std::uint16_t function) {
    return function == 0x0142 /* DIBCREATEPATTERNBRUSH */ ||
           function == 0x01F9 /* CREATEPATTERNBRUSH */;
}

// A hollow brush, standing in for a pattern brush so that later records find their objects
// at the same numbers.
std::string HollowBrushRecord() {
    // 7 words: CREATEBRUSHINDIRECT, BS_NULL, no colour, no hatch.
    return std::string("\x07\0\0\0\xFC\x02\x01\0\0\0\0\0\0\0", 14);
}

// `text` escaped as the content of an XML element; controls XML cannot hold become blanks.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            const bool control =
                static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
            out += control ? ' ' : c;
        }
    }
    return out;
}

// The length of the GBK or GB18030 character at `at` of `bytes`, 1 for anything else.
std::size_t CharacterLength(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0;
    };
    const auto lead = [](unsigned b) { return b >= 0x81 && b <= 0xFE; };
    const auto digit = [](unsigned b) { return b >= 0x30 && b <= 0x39; };
    if (!lead(byte(0)))
        return 1;
    if ((byte(1) >= 0x40 && byte(1) <= 0x7E) || (byte(1) >= 0x80 && byte(1) <= 0xFE))
        return 2;
    return digit(byte(1)) && lead(byte(2)) && digit(byte(3)) ? 4 : 1;
}

// The texts libwmf draws for the text record `record` (its parameters after the size and
// function) into `texts`, and its bytes beyond ASCII replaced in `record`; false when the
// record is too short for its text. As libwmf does: a text record of length 0 draws nothing;
// an ExtTextOut followed by a spacing for every byte draws each byte on its own (a GBK
// character then shows whole at its first byte); the device writes up to a null byte.
bool AddTexts(std::string& record, std::uint16_t function, std::vector<DrawnText>& texts) {
    const std::size_t words = record.size() / 2;
    const auto parameter = [&](std::size_t i) { return U16At(record, 2 * i); };
    std::size_t at = 1; // TextOut: the length, then the text
    std::size_t length = 0;
    if (function == TextOutFunction) {
        if (words < 1)
            return false;
        length = parameter(0);
    } else {
        if (words < 4)
            return false;
        length = parameter(2);
        at = parameter(3) != 0 ? 8 : 4; // after the clipping rectangle when there is one
    }
    if (length == 0)
        return true;
    const std::size_t textWords = (length + 1) / 2;
    if (words < at + textWords)
        return false;
    const std::string real = record.substr(2 * at, length);
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(real[i]) >= 0x80)
            record[2 * at + i] = WideByteStandIn;
    const std::string_view drawn(record.data() + 2 * at, length);
    const bool byteByByte = function == ExtTextOutFunction && words - at - textWords >= length;
    if (!byteByByte) {
        const std::size_t shown = std::min(real.find('\0'), length);
        texts.push_back(
            {std::string(drawn.substr(0, shown)), Escaped(GbkToUtf8(real.substr(0, shown)))});
        return true;
    }
    for (std::size_t i = 0; i < length;) {
        if (real[i] == '\0') {
            texts.push_back({"", ""});
            ++i;
            continue;
        }
        const std::size_t size = CharacterLength(real, i);
        texts.push_back(
            {std::string(drawn.substr(i, 1)), Escaped(GbkToUtf8(real.substr(i, size)))});
        for (std::size_t rest = 1; rest < size; ++rest)
            texts.push_back({std::string(drawn.substr(i + rest, 1)), ""});
        i += size;
    }
    return true;
}

// What libwmf is given of the WMF: the headers and the records up to the end-of-file record,
// bitmap blits left out, pattern brushes made hollow and bytes of text beyond ASCII replaced,
// with the texts libwmf will draw in `texts`. Nothing when the headers or records do not hold
// together.
std::optional<std::string> CheckedRecords(std::string_view wmf, std::vector<DrawnText>& texts) {
    std::size_t at = 0;
    if (wmf.size() >= 4 && U32At(wmf, 0) == PlaceableKey) {
        if (!PlaceableHolds(wmf))
            return std::nullopt;
        at = PlaceableSize;
    }
    if (wmf.size() - at < MetaHeaderSize)
        return std::nullopt;
    const std::uint16_t type = U16At(wmf, at);
    const std::uint16_t headerWords = U16At(wmf, at + 2);
    const std::uint64_t maxRecordWords = U32At(wmf, at + 12);
    if ((type != 1 && type != 2) || headerWords != MetaHeaderSize / 2 ||
        2 * maxRecordWords > wmf.size())
        return std::nullopt;
    at += MetaHeaderSize;
    std::string records(wmf.substr(0, at));
    while (wmf.size() - at >= 6) {
        const std::uint64_t words = U32At(wmf, at);
        const std::uint16_t function = U16At(wmf, at + 4);
        if (words < 3 || words > maxRecordWords || 2 * words > wmf.size() - at)
            return std::nullopt;
        if (IsBitmapBrush(function)) {
            records += HollowBrushRecord();
        } else if (function == TextOutFunction || function == ExtTextOutFunction) {
            std::string parameters(wmf.substr(at + 6, 2 * words - 6));
            if (!AddTexts(parameters, function, texts))
                return std::nullopt;
            records.append(wmf.substr(at, 6));
            records += parameters;
        } else if (!IsBitmapBlit(function)) {
            records.append(wmf.substr(at, 2 * words));
        }
        at += 2 * words;
        if (function == EndOfFileFunction)
            return records;
    }
    return std::nullopt;
}

// libwmf's output stream into a string that stops taking text past MaxWmfSvgBytes.
struct SvgSink {
    std::string text;
    bool overflowed = false;
};

int PutText(char* text, void* context) {
    auto* sink = static_cast<SvgSink*>(context);
    const std::string_view piece(text);
    if (sink->overflowed || piece.size() > MaxWmfSvgBytes - sink->text.size()) {
        sink->overflowed = true;
        return EOF;
    }
    sink->text.append(piece);
    return 0;
}

int ResetText(void* context) {
    static_cast<SvgSink*>(context)->text.clear();
    return 0;
}

// A libwmf API with the SVG device, destroyed with its owner.
class WmfApi {
public:
    WmfApi() {
        wmfAPI_Options options{};
        options.function = wmf_svg_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None) {
            if (api_ != nullptr)
                wmf_api_destroy(api_);
            api_ = nullptr;
        }
    }
    ~WmfApi() {
        if (api_ != nullptr)
            wmf_api_destroy(api_);
    }
    WmfApi(const WmfApi&) = delete;
    WmfApi& operator=(const WmfApi&) = delete;

    wmfAPI* get() const { return api_; }

private:
    wmfAPI* api_ = nullptr;
};

// The device's SVG with each of `texts` in its element written as shown, or nothing when a
// text is not where the records put it or the SVG would grow beyond MaxWmfSvgBytes. The
// device writes an element as "<text " and attributes of numbers and names, "\n\t>", the
// text and "</text>".
std::optional<std::string> WithTextsShown(std::string_view svg,
                                          const std::vector<DrawnText>& texts) {
    static constexpr std::string_view Open = "<text ";
    static constexpr std::string_view ContentStart = "\n\t>";
    static constexpr std::string_view Close = "</text>";
    std::string out;
    std::size_t at = 0;
    for (const DrawnText& text : texts) {
        const std::size_t element = svg.find(Open, at);
        const std::size_t content = svg.find(ContentStart, element);
        if (content == std::string_view::npos)
            return std::nullopt;
        const std::size_t start = content + ContentStart.size();
        if (svg.substr(start, text.drawn.size()) != text.drawn ||
            svg.substr(start + text.drawn.size(), Close.size()) != Close)
            return std::nullopt;
        out.append(svg.substr(at, start - at));
        out += text.shown;
        at = start + text.drawn.size();
        if (out.size() > MaxWmfSvgBytes)
            return std::nullopt;
    }
    if (svg.find(Open, at) != std::string_view::npos)
        return std::nullopt;
    out.append(svg.substr(at));
    if (out.size() > MaxWmfSvgBytes)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<std::string> WmfToSvg(std::string_view wmf) {
    if (wmf.size() > MaxWmfBytes)
        return std::nullopt;
    // Everything the library is given outlives it.
    std::vector<DrawnText> texts;
    std::optional<std::string> contents = CheckedRecords(wmf, texts);
    if (!contents)
        return std::nullopt;
    SvgSink sink;
    wmfStream stream{&sink, PutText, ResetText};
    char description[] = "PageLoom";
    const WmfApi api;
    if (api.get() == nullptr)
        return std::nullopt;
    wmfD_Rect box{};
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(contents->data()),
                     static_cast<long>(contents->size())) != wmf_E_None ||
        wmf_scan(api.get(), 0, &box) != wmf_E_None)
        return std::nullopt;
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(api.get(), &width, &height, DotsPerInch, DotsPerInch) != wmf_E_None)
        return std::nullopt;
    const QSize size = FitPictureSize(width, height);
    if (size.isEmpty())
        return std::nullopt;

    wmf_svg_t* device = WMF_SVG_GetData(api.get());
    device->out = &stream;
    device->bbox = box;
    device->width = static_cast<unsigned int>(size.width());
    device->height = static_cast<unsigned int>(size.height());
    device->Description = description;
    if (wmf_play(api.get(), 0, &box) != wmf_E_None || sink.overflowed || sink.text.empty())
        return std::nullopt;
    // The document type names a DTD on the web; nothing reads it, and nothing in the SVG
    // points outside.
    static constexpr std::string_view DocumentType =
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20001102//EN\"\n"
        "\"http://www.w3.org/TR/2000/CR-SVG-20001102/DTD/svg-20001102.dtd\">\n";
    if (const std::size_t at = sink.text.find(DocumentType); at < sink.text.find("<svg"))
        sink.text.erase(at, DocumentType.size());
    std::optional<std::string> svg = WithTextsShown(sink.text, texts);
    if (!svg || !IsSelfContainedSvg(*svg))
        return std::nullopt;
    return svg;
}

} // namespace pageloom
