#include "platform/pictures/WmfToSvg.h"

#include "platform/pictures/LittleEndian.h"
#include "platform/pictures/SvgPicture.h"

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <cstdint>

namespace pageloom {
namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::size_t PlaceableSize = 22;
constexpr std::size_t MetaHeaderSize = 18;
constexpr std::uint16_t EndOfFileFunction = 0;
constexpr double DotsPerInch = 96;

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

// What libwmf is given of the WMF: the headers and the records up to the end-of-file record,
// bitmap blits left out and pattern brushes made hollow. Nothing when the headers or records
// do not hold together.
std::optional<std::string> CheckedRecords(std::string_view wmf) {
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
        if (IsBitmapBrush(function))
            records += HollowBrushRecord();
        else if (!IsBitmapBlit(function))
            records.append(wmf.substr(at, 2 * words));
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

} // namespace

std::optional<std::string> WmfToSvg(std::string_view wmf) {
    if (wmf.size() > MaxWmfBytes)
        return std::nullopt;
    // Everything the library is given outlives it.
    std::optional<std::string> contents = CheckedRecords(wmf);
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
    return std::move(sink.text);
}

} // namespace pageloom
