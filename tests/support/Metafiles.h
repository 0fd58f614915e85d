// Small Windows metafiles made byte by byte: a picture of `width` x `height` pixels filled with
// one colour, as EMF and as WMF, and the records that draw text. Enough of each format for the
// converters to draw it. libwmf's SVG device writes the nearest SVG colour name, so a test
// that checks the colour picks one of those (steelblue: 70, 130, 180).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pageloom::metafiles {

// Little-endian integers appended to a byte string.
inline void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A Windows colour (0x00BBGGRR).
inline std::uint32_t ColorRef(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red | green << 8 | blue << 16);
}

// An EMF record: type, size, then the 32-bit fields.
inline std::string EmfRecord(std::uint32_t type, const std::vector<std::uint32_t>& fields) {
    std::string out;
    Put32(out, type);
    Put32(out, static_cast<std::uint32_t>(8 + 4 * fields.size()));
    for (std::uint32_t field : fields)
        Put32(out, field);
    return out;
}

// An EMF of `width` x `height` pixels at 96 dots per inch: its header, the `records` and the
// end-of-file record.
inline std::string Emf(int width, int height, const std::string& records) {
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    const std::string end = EmfRecord(14, {0, 16, 20}); // EMR_EOF
    // At 96 dots per inch a pixel is 26.458 hundredths of a millimetre.
    const auto frame = [](std::uint32_t pixels) { return pixels * 2646 / 100; };
    const auto bytes = static_cast<std::uint32_t>(88 + records.size() + end.size());
    std::uint32_t count = 2;
    for (std::size_t at = 0; at + 8 <= records.size(); ++count)
        at += static_cast<unsigned char>(records[at + 4]) |
              static_cast<unsigned char>(records[at + 5]) << 8;
    // clang-format off
    const std::string header = EmfRecord(1, {
        0, 0, w, h,                         // bounds
        0, 0, frame(w) - 1, frame(h) - 1,   // frame
        0x464D4520, 0x10000,                // " EMF", version
        bytes, count, 4,                    // bytes, records, handles
        0, 0, 0,                            // no description, no palette
        1024, 768, 271, 203,                // device pixels and millimetres
    });
    // clang-format on
    return header + records + end;
}

// An EMF: a solid brush in `colour` selected, a rectangle over the whole picture without an
// outline (the null pen).
inline std::string FilledEmf(int width, int height, std::uint32_t colour) {
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    constexpr std::uint32_t NullPen = 0x80000008;
    return Emf(width, height,
               EmfRecord(39, {1, 0, colour, 0}) + // EMR_CREATEBRUSHINDIRECT
                   EmfRecord(37, {1}) +           // EMR_SELECTOBJECT
                   EmfRecord(37, {NullPen}) +     //
                   EmfRecord(43, {0, 0, w, h}));  // EMR_RECTANGLE
}

// Text units packed two to a 32-bit field, as EMF records hold them: UTF-16 units when `wide`,
// else their low bytes.
inline std::vector<std::uint32_t> EmfUnits(const std::u16string& text, bool wide) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        if (wide)
            bytes += static_cast<char>(c >> 8);
    }
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
    std::vector<std::uint32_t> fields;
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        fields.push_back(
            static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8 |
            static_cast<unsigned char>(bytes[i + 2]) << 16 |
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 3])) << 24);
    return fields;
}

// EMR_EXTTEXTOUTW of `text` at (5, 20), or EMR_EXTTEXTOUTA of its low bytes when not `wide`;
// `options` as ExtTextOut takes them (0x10: the units are glyph indexes).
inline std::string EmfText(const std::u16string& text, bool wide = true,
                           std::uint32_t options = 0) {
    // clang-format off
    std::vector<std::uint32_t> fields = {
        0, 0, 40, 30, 1, 0, 0,                                 // bounds, mode, scales
        5, 20, static_cast<std::uint32_t>(text.size()), 76,    // place, length, at
        options, 0, 0, 0, 0, 0};                               // options, clip, no spacing
    // clang-format on
    const std::vector<std::uint32_t> units = EmfUnits(text, wide);
    fields.insert(fields.end(), units.begin(), units.end());
    return EmfRecord(wide ? 84 : 83, fields);
}

// EMR_SMALLTEXTOUT of `text` at (5, 20): UTF-16 units, or their low bytes when not `wide`.
// libemf2svg checks the end of its text as though the record were some 40 times longer, so
// a long comment record follows it.
inline std::string EmfSmallText(const std::u16string& text, bool wide = true) {
    std::vector<std::uint32_t> fields = {
        5, 20, static_cast<std::uint32_t>(text.size()), wide ? 0x100u : 0x300u, 1,
        0, 0}; // no bounds
    const std::vector<std::uint32_t> units = EmfUnits(text, wide);
    fields.insert(fields.end(), units.begin(), units.end());
    return EmfRecord(108, fields) + EmfRecord(70, std::vector<std::uint32_t>(800, 0));
}

// EMR_EXTCREATEFONTINDIRECTW of font 1, `height` pixels high and named `face` (up to 32
// units), and EMR_SELECTOBJECT of it.
inline std::string EmfFont(std::u16string face, int height) {
    face.resize(32, u'\0');
    std::vector<std::uint32_t> fields = {1, static_cast<std::uint32_t>(-height), 0, 0, 0, 400, 0,
                                         0};
    const std::vector<std::uint32_t> units = EmfUnits(face, true);
    fields.insert(fields.end(), units.begin(), units.end());
    return EmfRecord(82, fields) + EmfRecord(37, {1});
}

// A WMF record: size in 16-bit words, function, then the 16-bit fields.
inline std::string WmfRecord(std::uint16_t function, const std::vector<std::uint16_t>& fields) {
    std::string out;
    Put32(out, static_cast<std::uint32_t>(3 + fields.size()));
    Put16(out, function);
    for (std::uint16_t field : fields)
        Put16(out, field);
    return out;
}

// The bytes of `text` as 16-bit WMF fields, the last padded with a null byte.
inline std::vector<std::uint16_t> WmfBytes(const std::string& text) {
    std::vector<std::uint16_t> fields;
    for (std::size_t i = 0; i < text.size(); i += 2)
        fields.push_back(static_cast<std::uint16_t>(
            static_cast<unsigned char>(text[i]) |
            (i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) << 8 : 0)));
    return fields;
}

// META_TEXTOUT of the bytes `text` at (5, 20).
inline std::string WmfTextOut(const std::string& text) {
    std::vector<std::uint16_t> fields = {static_cast<std::uint16_t>(text.size())};
    const std::vector<std::uint16_t> bytes = WmfBytes(text);
    fields.insert(fields.end(), bytes.begin(), bytes.end());
    fields.insert(fields.end(), {20, 5});
    return WmfRecord(0x0521, fields);
}

// META_EXTTEXTOUT of the bytes `text` at (5, 20) without a clipping rectangle; with a spacing
// of 6 units after each byte when `spaced` (libwmf then draws byte by byte).
inline std::string WmfExtTextOut(const std::string& text, bool spaced) {
    std::vector<std::uint16_t> fields = {20, 5, static_cast<std::uint16_t>(text.size()), 0};
    const std::vector<std::uint16_t> bytes = WmfBytes(text);
    fields.insert(fields.end(), bytes.begin(), bytes.end());
    if (spaced)
        fields.insert(fields.end(), text.size(), 6);
    return WmfRecord(0x0A32, fields);
}

// A placeable WMF of `width` x `height` units at 96 to the inch: its headers, a window over
// the picture, the `records` and the end-of-file record.
inline std::string Wmf(int width, int height, const std::string& records) {
    const auto w = static_cast<std::uint16_t>(width);
    const auto h = static_cast<std::uint16_t>(height);
    const std::string all = WmfRecord(0x020B, {0, 0}) + // SETWINDOWORG
                            WmfRecord(0x020C, {h, w}) + // SETWINDOWEXT
                            records + WmfRecord(0x0000, {});
    std::uint32_t largest = 0;
    for (std::size_t at = 0; at + 4 <= all.size();) {
        const std::uint32_t words =
            static_cast<unsigned char>(all[at]) | static_cast<unsigned char>(all[at + 1]) << 8;
        largest = std::max(largest, words);
        at += 2 * words;
    }
    std::string placeable;
    Put32(placeable, 0x9AC6CDD7);
    for (std::uint16_t field :
         {std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0}, w, h, std::uint16_t{96}})
        Put16(placeable, field);
    Put32(placeable, 0);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < placeable.size(); i += 2)
        checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(placeable[i]) |
                                               static_cast<unsigned char>(placeable[i + 1]) << 8);
    Put16(placeable, checksum);
    std::string header;
    Put16(header, 1);      // in memory
    Put16(header, 9);      // header words
    Put16(header, 0x0300); // version
    Put32(header, static_cast<std::uint32_t>((18 + all.size()) / 2));
    Put16(header, 4);       // objects
    Put32(header, largest); // largest record, in words
    Put16(header, 0);
    return placeable + header + all;
}

// A WMF: a solid brush in `colour` selected, a rectangle over the whole picture without an
// outline.
inline std::string FilledWmf(int width, int height, std::uint32_t colour) {
    const auto w = static_cast<std::uint16_t>(width);
    const auto h = static_cast<std::uint16_t>(height);
    const auto low = static_cast<std::uint16_t>(colour & 0xFFFF);
    const auto high = static_cast<std::uint16_t>(colour >> 16);
    return Wmf(width, height,
               WmfRecord(0x02FC, {0, low, high, 0}) +   // CREATEBRUSHINDIRECT
                   WmfRecord(0x012D, {0}) +             // SELECTOBJECT
                   WmfRecord(0x01FC, {5, 0, 0, 0, 0}) + // CREATEPENINDIRECT (PS_NULL)
                   WmfRecord(0x012D, {1}) +             //
                   WmfRecord(0x041B, {h, w, 0, 0}));    // RECTANGLE
}

} // namespace pageloom::metafiles
