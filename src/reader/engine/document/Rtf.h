// Plain text of an RTF document, as the rich-edit control of the Windows reader produced it
// when it loaded a ".rtf" file and handed back all of its text.
#pragma once

#include <string>
#include <string_view>

namespace pageloom {

// Converts an RTF document into its plain text as GBK bytes, in one left-to-right pass.
//
// - \par, \line, \sect, \page, \row and an escaped line end give CR LF; \tab and \cell a tab.
// - \'hh gives the byte hh as it is (the document's ANSI code page is GBK), so two escapes in a
//   row make one double-byte character.
// - \uN gives the GBK form of the character (a character GBK cannot hold becomes "?"); the
//   \ucN fallback characters that follow it are skipped. Surrogate pairs are joined.
// - Destinations that carry no body text (font, colour and style tables, document info,
//   pictures, headers and footers, objects, every {\* ...} group and the like) are skipped;
//   \binN skips N bytes of binary data.
// - Input that does not start with "{\rtf" is not RTF and comes back as it is, as the
//   rich-edit control shows such a file as plain text.
//
// Damaged input never fails: unbalanced braces, truncated escapes and stray bytes give whatever
// text can be read. Nesting deeper than a fixed limit is dropped. For RTF input the result is
// never longer than the input.
std::string RtfToText(std::string_view rtf);

} // namespace pageloom
