// The encodings a novel's file may be in, told from its bytes, and the conversions between
// such a file and the engine's text, which is GB18030 bytes (every GBK file already is). BIG5
// text is read as its bytes: the processing pipeline turns it into GB.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pageloom {

enum class TextEncoding { Gb18030, Utf8, Utf16Le, Utf16Be, Big5 };

// True for the encodings whose files are read and written as the bytes they hold.
inline bool KeptAsBytes(TextEncoding encoding) {
    return encoding == TextEncoding::Gb18030 || encoding == TextEncoding::Big5;
}

struct SourceEncoding {
    TextEncoding encoding = TextEncoding::Gb18030;
    bool byteOrderMark = false; // the file starts with one (never for GB18030 or BIG5)
    bool operator==(const SourceEncoding&) const = default;
};

// How a reader asked a file to be read: its encoding told from its bytes, or one chosen.
enum class EncodingChoice { Auto, Gb18030, Utf8, Utf16Le, Utf16Be, Big5 };
// Every choice, in the order their names are offered.
inline constexpr EncodingChoice EncodingChoices[] = {
    EncodingChoice::Auto, EncodingChoice::Gb18030, EncodingChoice::Big5,
    EncodingChoice::Utf8, EncodingChoice::Utf16Le, EncodingChoice::Utf16Be};

// The names of the choices on command lines and in the settings: "auto", "gb18030", "big5",
// "utf-8", "utf-16le", "utf-16be" (read in any letter case).
std::string_view EncodingChoiceName(EncodingChoice choice);
std::optional<EncodingChoice> ParseEncodingChoice(std::string_view name);

// The encoding a file is read in under a choice other than Auto, with the mark when the file's
// first bytes `head` start with that encoding's mark. Requires choice != Auto.
SourceEncoding ChosenEncoding(EncodingChoice choice, std::string_view head);

// How much of a file the checks below look at.
inline constexpr std::size_t DetectionWindow = 64 * 1024;

// What the detection looks at in a file: its first DetectionWindow bytes, the bytes from the
// first byte above 0x7F on (up to DetectionWindow; empty when there is none), and whether the
// file goes on after those.
struct EncodingSample {
    std::string_view head;
    std::string_view fromFirstHigh;
    bool goesOn = false;
};

// The encoding of the whole file `bytes`, in this order:
// - a byte-order mark: UTF-8, UTF-16 LE or BE;
// - UTF-8 when the 64 KB from the first byte above 0x7F are strict UTF-8 (a sequence cut
//   off by the end of those 64 KB counts, one cut off by the end of the file does not; a zero
//   byte is a character like any other); a file of ASCII only is no evidence either way;
// - UTF-16 without a mark when the first 64 KB, read in one byte order and in that order
//   only, are at least 90% characters novels are written in (ASCII text, punctuation, CJK
//   symbols and ideographs, full-width forms) and zero bytes on that order's side of each unit
//   (where ASCII characters put theirs) are frequent: one per thousand units at least, and a
//   quarter of the units hold one or a byte above 0x7F. In text whose other bytes are all
//   ASCII that is a zero in a quarter of the units, which real UTF-16 has (one in every ASCII
//   character) and 8-bit text with a stray NUL has not: pairs of ASCII letters read as
//   ideographs, so only the zeros tell the two apart. Nearly half the ideographs novels use
//   hold a byte above 0x7F, so in Chinese text the line ends are enough;
// - BIG5 when the 64 KB from the first byte above 0x7F are well-formed BIG5 (every byte above
//   0x7F a lead 0xA1–0xF9 with a trail 0x40–0x7E or 0xA1–0xFE; a pair cut off by the end of
//   those 64 KB counts) and IsBIG5Text takes them for BIG5. GBK text is well-formed BIG5 only
//   when all its characters are GB2312 ones, which IsBIG5Text takes for GB; a traditional novel
//   in GBK has leads below 0xA1;
// - else GB18030 (and so GBK): the bytes as they are.
SourceEncoding DetectEncoding(std::string_view bytes);
// The same from the parts of a file the detection looks at.
SourceEncoding DetectEncoding(const EncodingSample& sample);

// True when `bytes` are well-formed UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF). With `cutAllowed`, a sequence that is cut off by the end but right so far counts.
bool IsStrictUtf8(std::string_view bytes, bool cutAllowed);

// The file's bytes as engine text: the mark dropped and UTF-8 or UTF-16 converted; a sequence
// that is malformed there becomes U+FFFD. GB18030 and BIG5 bytes come back unchanged.
std::string ToGb18030(std::string_view bytes, SourceEncoding from);

// Engine text as the bytes of a file in `to`, with the mark when `to` has one. A byte that
// starts no GB18030 character becomes U+FFFD. GB18030 and BIG5 come back unchanged.
std::string FromGb18030(std::string_view text, SourceEncoding to);

// A file's bytes made engine text piece by piece, as they are read: the mark is dropped from the
// first piece (which must hold all of it), and a sequence cut by the end of one piece is
// carried over to the next, so the pieces give what ToGb18030 gives for the whole.
class PieceDecoder {
public:
    explicit PieceDecoder(SourceEncoding from) : from_(from) {}

    // The most bytes Decode writes for a piece of `size` bytes.
    static constexpr std::size_t MaxOutput(std::size_t size) { return 4 * (size + 4); }

    // Writes `piece` as engine text at `out`, which has room for MaxOutput(piece.size())
    // bytes, and returns how many bytes it wrote; with `last`, a sequence cut off by its end
    // becomes U+FFFD.
    std::size_t Decode(std::string_view piece, bool last, char* out);
    // The same, appending to `out`.
    void Decode(std::string_view piece, bool last, std::string& out);

private:
    SourceEncoding from_;
    bool started_ = false;
    std::string carried_;
};

// Engine text written out piece by piece in the encoding `to`: the mark goes before the first
// piece, and a character cut by the end of one piece is carried over to the next.
class PieceEncoder {
public:
    explicit PieceEncoder(SourceEncoding to) : to_(to) {}

    // `piece` in the target encoding; with `last`, whatever was carried goes too. The result
    // stays valid until the next call.
    std::string_view Encode(std::string_view piece, bool last);

private:
    SourceEncoding to_;
    bool started_ = false;
    std::string carried_;
    std::string out_;
};

// The length of the character that starts at `text[i]`: 4 for a four-byte GB18030 character
// (a byte 0x81–0xFE, a digit, a byte 0x81–0xFE, a digit), 2 for a double-byte one, else 1
// (also for a lead byte cut off by the end). Requires i < text.size().
inline std::size_t CharLength(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x81 || lead == 0xFF || i + 1 >= text.size())
        return 1;
    const unsigned char second = at(i + 1);
    if (second >= 0x30 && second <= 0x39) {
        if (i + 3 < text.size() && at(i + 2) >= 0x81 && at(i + 2) <= 0xFE && at(i + 3) >= 0x30 &&
            at(i + 3) <= 0x39)
            return 4;
        return 1;
    }
    return second >= 0x40 && second <= 0xFE && second != 0x7F ? 2 : 1;
}

// The first place at or after `at` where `text` may be cut without cutting a character (as
// CharLength walks it from the start) or a CR LF in two: `at`, or up to three bytes on from it.
// Looks back no further than `from`, which must be such a place. Requires from <= at <=
// text.size().
std::size_t CutBetweenCharacters(std::string_view text, std::size_t from, std::size_t at);

} // namespace pageloom
