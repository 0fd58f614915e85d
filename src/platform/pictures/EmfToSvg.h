// Enhanced metafiles (EMF) as SVG text, through libemf2svg.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pageloom {

// No EMF larger than this is converted, nor SVG text longer than this kept: Qt SVG draws
// some 50,000 shapes a second, so the longest text takes a few seconds to draw.
inline constexpr std::size_t MaxEmfBytes = 16u << 20;
inline constexpr std::size_t MaxEmfSvgBytes = 16u << 20;

// The SVG document drawing the EMF `emf` (the whole file's bytes), sized by the bounds in its
// header. The library sees only a file whose record structure holds: an EMF header record
// first with the " EMF" signature and its description (offset and length together, or
// neither) inside it, every record at least 8 bytes, a multiple of 4 and inside the file, no
// second header, font records long enough for their face name, text records whose text lies
// inside them, and an end-of-file record, after which the rest is ignored. Text stays text:
// whatever a text or a face name holds, it makes no markup in the SVG (characters XML cannot
// hold show as blanks or U+FFFD); text given as glyph indexes is not drawn. Nothing when the
// file fails that check, is larger than MaxEmfBytes, the library fails, its text would be
// longer than MaxEmfSvgBytes or is no self-contained SVG (IsSelfContainedSvg).
std::optional<std::string> EmfToSvg(std::string_view emf);

} // namespace pageloom
