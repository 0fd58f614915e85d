// The text operations of the clean-up pipeline: line-break normalisation, HTML to text and
// smart paragraphing. All of them work on GBK byte strings, one chunk at a time, and build
// their result in a single left-to-right pass.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pageloom {

// Sentence punctuation that ends a paragraph, compared in this order.
// ASCII: . ! ? " ; ) :  (one byte each)
extern const std::vector<std::string> ListChap1;
// Chinese: 。！？…”；）：  (two GBK bytes each)
extern const std::vector<std::string> ListChap2;

// Every line end becomes CR LF: a lone CR and a lone LF each become CR LF, LF CR becomes two
// line breaks. A text that is already normal is handed back without being copied.
std::string NormalizeLineBreaks(std::string text);
// The same, without copying: the normalised text, or nothing when `text` is normal already.
std::optional<std::string> RepairedLineBreaks(std::string_view text);

// Replaces every occurrence of `pattern` in `text`, matching with ASCII A-Z folded to lower
// case (no other byte is folded). The search goes on right after each match, so an inserted
// replacement is never searched again. An empty pattern changes nothing.
void ReplaceAllNoCase(std::string_view pattern, std::string_view replacement, std::string& text);

// Replaces "&nbsp;", "&quot;", "<br>" and "<p>" (any letter case, in that order), then removes
// every "<" ... ">" span together with a CR LF directly after it. A ">" met before the next "<"
// is kept; the removal stops as soon as either "<" or ">" is missing from the rest.
std::string HtmlToText(std::string_view text);

// Goes through the CR LF breaks from the start. A break after an entry of `chinese` (the two
// bytes before it) or of `ascii` (the one byte before it) stays, and "　　" is inserted after it
// unless the next line already starts with "　　" or four spaces. Otherwise a break before a
// line starting with "　" or two spaces stays as it is, and any other break is deleted, joining
// the two lines (the joined line is then examined again for its next break).
std::string SmartParagraphs(std::string_view text, const std::vector<std::string>& ascii,
                            const std::vector<std::string>& chinese);

} // namespace pageloom
