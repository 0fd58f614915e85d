// The novel editor's text and its files' bytes.
//
// The editor is a QPlainTextEdit. Its document spends microseconds on every block (paragraph)
// it holds, and a 28 MB novel has half a million lines: one block per line would take seconds to
// open. So consecutive lines share a block of about BlockLength characters, joined inside it by
// U+2028 LINE SEPARATOR, which the layout breaks like a line end, the cursor keys treat as one,
// and QPlainTextEdit::toPlainText() gives back as "\n". The text shows, edits and saves line for
// line as the file has it.
#pragma once

#include <QString>

#include <string>

namespace pageloom {

// About how many characters one block of the editor's document holds before the next line end
// starts a new block; a line longer than this has a block of its own.
inline constexpr qsizetype BlockLength = 1000;

// A file's GBK bytes as the editor's text: every line end (CR LF, LF or a lone CR) ends a line;
// bytes that are no GBK character show as U+FFFD.
QString EditorText(const std::string& gbk);

// Why `text` cannot be saved as GBK, in words: the line and the character, starting at index
// `at`, that GBK cannot hold (the first such one).
QString NotInGbkMessage(const QString& text, qsizetype at);

} // namespace pageloom
