#include "core/text/TextEncoding.h"

#include "core/text/GbBig5.h"
#include "core/text/Iconv.h"
#include "core/text/UnicodeToGb18030.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace pageloom {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";
constexpr std::string_view Gb18030Replacement = "\x84\x31\xA4\x37"; // U+FFFD

std::string_view Mark(SourceEncoding encoding) {
    if (!encoding.byteOrderMark)
        return {};
    switch (encoding.encoding) {
    case TextEncoding::Utf8:
        return Utf8Mark;
    case TextEncoding::Utf16Le:
        return Utf16LeMark;
    case TextEncoding::Utf16Be:
        return Utf16BeMark;
    case TextEncoding::Gb18030:
    case TextEncoding::Big5:
        break;
    }
    return {};
}

// iconv's name of `encoding` and U+FFFD in it.
struct Codec {
    const char* name;
    std::string_view replacement;
};

Codec CodecOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return {"UTF-8", "\xEF\xBF\xBD"};
    case TextEncoding::Utf16Le:
        return {"UTF-16LE", std::string_view("\xFD\xFF", 2)};
    case TextEncoding::Utf16Be:
        return {"UTF-16BE", std::string_view("\xFF\xFD", 2)};
    case TextEncoding::Gb18030:
    case TextEncoding::Big5:
        break;
    }
    return {"GB18030", Gb18030Replacement};
}

// One converter per direction, encoding and thread.
IconvConverter& Converter(TextEncoding to, TextEncoding from) {
    thread_local std::map<std::pair<TextEncoding, TextEncoding>, std::unique_ptr<IconvConverter>>
        converters;
    auto& converter = converters[{to, from}];
    if (!converter)
        converter = std::make_unique<IconvConverter>(CodecOf(to).name, CodecOf(from).name);
    return *converter;
}

// A UTF-16 unit of the characters novels are written in: ASCII text, general punctuation,
// CJK symbols, ideographs (with extension A) and full-width forms.
bool CommonUnit(char16_t u) {
    return u == '\t' || u == '\n' || u == '\r' || (u >= 0x20 && u <= 0x7E) ||
           (u >= 0x2000 && u <= 0x206F) || (u >= 0x3000 && u <= 0x303F) ||
           (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
}

// The share of common units in `head` read as UTF-16 in one byte order.
double CommonShare(std::string_view head, bool bigEndian) {
    const std::size_t units = head.size() / 2;
    std::size_t common = 0;
    for (std::size_t i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(head[2 * i]);
        const auto second = static_cast<unsigned char>(head[2 * i + 1]);
        common += CommonUnit(
            static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
    }
    return units ? static_cast<double>(common) / units : 0;
}

// UTF-16 without a mark: read in one byte order, the first 64 KB are (nearly) all common
// characters, and the ASCII characters among them (line ends at least) put zero bytes on that
// order's side often enough (see DetectEncoding). Counting zero bytes alone misleads, as CJK
// characters of the form U+xx00 (一 is U+4E00, the ideographic space U+3000) put theirs on the
// other side; reading alone misleads too, as pairs of ASCII letters read as ideographs, so a
// text of ASCII bytes is UTF-16 only when a quarter of its units hold a zero on one side.
std::optional<TextEncoding> Utf16ByCommonCharacters(std::string_view head) {
    const std::size_t units = head.size() / 2;
    std::size_t zeros[2] = {0, 0};  // on the even and the odd positions
    std::size_t marked[2] = {0, 0}; // units with a zero there or a byte above 0x7F
    for (std::size_t i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(head[2 * i]);
        const auto second = static_cast<unsigned char>(head[2 * i + 1]);
        const bool wide = (first | second) > 0x7F;
        zeros[0] += first == 0;
        zeros[1] += second == 0;
        marked[0] += first == 0 || wide;
        marked[1] += second == 0 || wide;
    }
    constexpr double Nearly = 0.9;
    auto likely = [&](bool bigEndian) {
        const int side = bigEndian ? 0 : 1;
        return units > 0 && zeros[side] * 1000 >= units && marked[side] * 4 >= units &&
               CommonShare(head, bigEndian) >= Nearly;
    };
    const bool little = likely(false);
    const bool big = likely(true);
    if (little != big)
        return little ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
    return std::nullopt;
}

// How many bytes at the end of `bytes` in `from` may be the start of a sequence that goes on
// in the next piece: a UTF-8 lead byte and what follows it when the lead asks for more; an odd
// byte of UTF-16, and a high surrogate before it.
std::size_t CutSequence(std::string_view bytes, TextEncoding from) {
    const std::size_t n = bytes.size();
    if (from == TextEncoding::Utf8) {
        for (std::size_t back = 1; back <= std::min<std::size_t>(3, n); ++back) {
            const auto c = static_cast<unsigned char>(bytes[n - back]);
            if (c >= 0xC0)
                return Utf8LeadLength(c) > back ? back : 0;
            if (c < 0x80)
                return 0;
        }
        return 0;
    }
    std::size_t keep = n % 2;
    if (n - keep >= 2) {
        const auto high =
            static_cast<unsigned char>(bytes[n - keep - (from == TextEncoding::Utf16Be ? 2 : 1)]);
        if (high >= 0xD8 && high <= 0xDB)
            keep += 2;
    }
    return keep;
}

} // namespace

bool IsStrictUtf8(std::string_view bytes, bool cutAllowed) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The sequence's length and the range of its second byte (Unicode's table of
        // well-formed sequences); the later bytes are 0x80–0xBF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= bytes.size())
                return cutAllowed;
            const unsigned char c = at(i + k);
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

namespace {

// Every byte above 0x7F of `bytes` is the lead of a BIG5 pair; with `cutAllowed` the last
// pair may be cut off by the end.
bool IsWellFormedBig5(std::string_view bytes, bool cutAllowed) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (p[i] < 0x80)
            continue;
        if (p[i] < 0xA1 || p[i] > 0xF9)
            return false;
        if (++i == bytes.size())
            return cutAllowed;
        if (!IsBIG5Char(p[i - 1], p[i]))
            return false;
    }
    return true;
}

} // namespace

SourceEncoding DetectEncoding(std::string_view bytes) {
    const auto firstHigh = std::find_if(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    const std::string_view fromFirstHigh =
        bytes.substr(firstHigh - bytes.begin()).substr(0, DetectionWindow);
    return DetectEncoding(
        EncodingSample{bytes.substr(0, DetectionWindow), fromFirstHigh,
                       fromFirstHigh.data() + fromFirstHigh.size() < bytes.data() + bytes.size()});
}

SourceEncoding DetectEncoding(const EncodingSample& sample) {
    const std::string_view head = sample.head;
    if (head.starts_with(Utf8Mark))
        return {TextEncoding::Utf8, true};
    if (head.starts_with(Utf16LeMark))
        return {TextEncoding::Utf16Le, true};
    if (head.starts_with(Utf16BeMark))
        return {TextEncoding::Utf16Be, true};
    if (!sample.fromFirstHigh.empty() && IsStrictUtf8(sample.fromFirstHigh, sample.goesOn))
        return {TextEncoding::Utf8, false};
    if (const auto utf16 = Utf16ByCommonCharacters(head))
        return {*utf16, false};
    const std::string_view high = sample.fromFirstHigh;
    if (!high.empty() && IsWellFormedBig5(high, sample.goesOn) && IsBIG5Text(high))
        return {TextEncoding::Big5, false};
    return {};
}

std::size_t CutBetweenCharacters(std::string_view text, std::size_t from, std::size_t at) {
    assert(from <= at && at <= text.size());
    // A character begins after a byte that no character goes on from: one below 0x40 but a
    // digit (the second and fourth bytes of a four-byte character), 0x7F or 0xFF. Every line
    // of a novel ends in one, so the walk to the cut starts close to it.
    auto alone = [](unsigned char c) {
        return (c < 0x40 && (c < 0x30 || c > 0x39)) || c == 0x7F || c == 0xFF;
    };
    std::size_t i = at;
    while (i > from && !alone(static_cast<unsigned char>(text[i - 1])))
        --i;
    while (i < at)
        i += CharLength(text, i);
    if (i > 0 && i < text.size() && text[i - 1] == '\r' && text[i] == '\n')
        ++i;
    return i;
}

std::string_view EncodingChoiceName(EncodingChoice choice) {
    switch (choice) {
    case EncodingChoice::Gb18030:
        return "gb18030";
    case EncodingChoice::Utf8:
        return "utf-8";
    case EncodingChoice::Utf16Le:
        return "utf-16le";
    case EncodingChoice::Utf16Be:
        return "utf-16be";
    case EncodingChoice::Big5:
        return "big5";
    case EncodingChoice::Auto:
        break;
    }
    return "auto";
}

std::optional<EncodingChoice> ParseEncodingChoice(std::string_view name) {
    for (EncodingChoice choice : EncodingChoices) {
        const std::string_view known = EncodingChoiceName(choice);
        if (std::equal(name.begin(), name.end(), known.begin(), known.end(), [](char a, char b) {
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            }))
            return choice;
    }
    return std::nullopt;
}

SourceEncoding ChosenEncoding(EncodingChoice choice, std::string_view head) {
    assert(choice != EncodingChoice::Auto);
    TextEncoding encoding = TextEncoding::Gb18030;
    if (choice == EncodingChoice::Utf8)
        encoding = TextEncoding::Utf8;
    else if (choice == EncodingChoice::Utf16Le)
        encoding = TextEncoding::Utf16Le;
    else if (choice == EncodingChoice::Utf16Be)
        encoding = TextEncoding::Utf16Be;
    else if (choice == EncodingChoice::Big5)
        encoding = TextEncoding::Big5;
    return {encoding, !KeptAsBytes(encoding) && head.starts_with(Mark({encoding, true}))};
}

std::string ToGb18030(std::string_view bytes, SourceEncoding from) {
    std::string text;
    text.reserve(bytes.size() * 3 / 2 + 4);
    PieceDecoder(from).Decode(bytes, true, text);
    return text;
}

std::string FromGb18030(std::string_view text, SourceEncoding to) {
    if (KeptAsBytes(to.encoding))
        return std::string(text);
    return std::string(Mark(to)) +
           Converter(to.encoding, TextEncoding::Gb18030)
               .Run(text, CodecOf(to.encoding).replacement,
                    [](std::string_view rest) { return CharLength(rest, 0); });
}

namespace {

// How many bytes at the end of `text` may be the start of a character that goes on in the next
// piece: a lead byte, a lead and a digit, or a lead, a digit and a lead.
std::size_t CutCharacter(std::string_view text) {
    auto lead = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
    auto digit = [](unsigned char c) { return c >= 0x30 && c <= 0x39; };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = CharLength(text, i);
        if (length == 1 && lead(static_cast<unsigned char>(text[i]))) {
            const std::string_view rest = text.substr(i);
            const bool prefix =
                rest.size() == 1 || (rest.size() == 2 && digit(rest[1])) ||
                (rest.size() == 3 && digit(rest[1]) && lead(static_cast<unsigned char>(rest[2])));
            if (prefix)
                return rest.size();
        }
        i += length;
    }
    return 0;
}

} // namespace

// How many of a piece's first bytes complete a sequence carried over from the piece before:
// more than any cut sequence holds.
constexpr std::size_t CompletingBytes = 8;

std::size_t PieceDecoder::Decode(std::string_view piece, bool last, char* out) {
    if (!started_) {
        const std::string_view mark = Mark(from_);
        assert(piece.starts_with(mark) && "the first piece holds the whole mark");
        piece.remove_prefix(mark.size());
        started_ = true;
    }
    if (KeptAsBytes(from_.encoding)) {
        std::memcpy(out, piece.data(), piece.size());
        return piece.size();
    }
    auto convert = [this](std::string_view whole, char* to) {
        return from_.encoding == TextEncoding::Utf8
                   ? Utf8ToGb18030(whole, to)
                   : Utf16ToGb18030(whole, from_.encoding == TextEncoding::Utf16Be, to);
    };
    std::size_t written = 0;
    if (!carried_.empty() && piece.size() >= CompletingBytes) {
        // The carried bytes and the piece's first ones are converted on their own, so that the
        // rest of the piece is converted where it lies instead of being copied behind them.
        std::string head = std::exchange(carried_, {});
        head.append(piece.substr(0, CompletingBytes));
        const std::size_t keep = CutSequence(head, from_.encoding);
        assert(keep < CompletingBytes && "a cut sequence is shorter than the bytes taken");
        written = convert(std::string_view(head).substr(0, head.size() - keep), out);
        piece.remove_prefix(CompletingBytes - keep);
    }
    std::string_view bytes = piece;
    if (!carried_.empty()) {
        carried_.append(piece);
        bytes = carried_;
    }
    const std::size_t keep = last ? 0 : CutSequence(bytes, from_.encoding);
    written += convert(bytes.substr(0, bytes.size() - keep), out + written);
    carried_ = std::string(bytes.substr(bytes.size() - keep));
    return written;
}

void PieceDecoder::Decode(std::string_view piece, bool last, std::string& out) {
    const std::size_t old = out.size();
    out.resize(old + MaxOutput(piece.size()));
    out.resize(old + Decode(piece, last, out.data() + old));
}

std::string_view PieceEncoder::Encode(std::string_view piece, bool last) {
    if (KeptAsBytes(to_.encoding))
        return piece;
    carried_.append(piece);
    const std::size_t keep = last ? 0 : CutCharacter(carried_);
    out_ = FromGb18030(std::string_view(carried_).substr(0, carried_.size() - keep),
                       {to_.encoding, to_.byteOrderMark && !started_});
    started_ = true;
    carried_.erase(0, carried_.size() - keep);
    return out_;
}

} // namespace pageloom
