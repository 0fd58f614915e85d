// Windows metafiles (WMF) as SVG text, through libwmf's SVG device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pageloom {

// No WMF larger than this is converted, nor SVG text longer than this kept: Qt SVG draws
// some 50,000 shapes a second, so the longest text takes a few seconds to draw.
inline constexpr std::size_t MaxWmfBytes = 16u << 20;
inline constexpr std::size_t MaxWmfSvgBytes = 16u << 20;

// The SVG document drawing the WMF `wmf` (the whole file's bytes, with or without the
// placeable header), sized by its picture at 96 dots per inch and fitted by FitPictureSize.
// The library sees only a file whose record structure holds: a placeable header (when there
// is one) with a non-zero unit and picture, a metafile header of 9 words whose largest-record
// field covers every record yet fits the file, every record at least 3 words and inside the
// file, and an end-of-file record, after which the rest is ignored. Its bitmaps are not drawn:
// blits of bitmaps never reach the library and pattern brushes reach it hollow (libwmf decodes
// bitmaps its SVG device would not draw, with a reader that overran its buffers before and
// loops over any size a bitmap declares). Text records must hold their text; the text is read
// as GBK and stays text, whatever it holds (controls XML cannot hold show as blanks), drawn
// where libwmf places it. The SVG declares no document type. Nothing when the file fails that
// check, is larger than MaxWmfBytes, the library reports an error, or its text would be
// longer than MaxWmfSvgBytes or is no self-contained SVG (IsSelfContainedSvg).
std::optional<std::string> WmfToSvg(std::string_view wmf);

} // namespace pageloom
