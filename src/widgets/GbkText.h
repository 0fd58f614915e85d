// GBK bytes and Qt's text: the conversion at the edge between the engines and the widgets.
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace pageloom {

// GBK (or GB18030) bytes as text for Qt, bad bytes as U+FFFD, a lone 0x80 as €.
QString FromGbk(const std::string& gbk);
// Text from Qt as the engine's text, GB18030 bytes: every character kept.
std::string ToEngineText(const QString& text);
// Text from Qt as GBK bytes; characters GBK lacks become "?".
std::string ToGbk(const QString& text);
// Text from Qt as GBK bytes, or nothing when GBK cannot hold one of its characters.
std::optional<std::string> ToGbkExactly(const QString& text);
// Where the first character of `text` that GBK cannot hold starts (an index into `text`), or
// -1 when GBK holds every character.
qsizetype FirstCharacterNotInGbk(const QString& text);

} // namespace pageloom
