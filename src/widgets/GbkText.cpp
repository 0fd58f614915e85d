#include "widgets/GbkText.h"

#include "core/text/Gbk.h"
#include "core/text/TextEncoding.h"

#include <algorithm>

namespace pageloom {
namespace {

// Where `text` and its GBK bytes read back first differ, or -1 when they agree. Characters
// convert one after the other, so everything before that index came back as it was: the
// character there is the first one GBK lacks (turned into "?", or dropped by the converter).
qsizetype FirstLoss(const QString& text, const std::string& gbk) {
    const QString back = FromGbk(gbk);
    const auto lost = std::mismatch(text.begin(), text.end(), back.begin(), back.end()).first;
    if (lost == text.end())
        return back.size() == text.size() ? -1 : text.size() - 1;
    return lost - text.begin();
}

} // namespace

QString FromGbk(const std::string& gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::string ToEngineText(const QString& text) {
    return ToGb18030(text.toStdString(), {TextEncoding::Utf8, false});
}

std::string ToGbk(const QString& text) {
    return Utf8ToGbk(text.toStdString());
}

std::optional<std::string> ToGbkExactly(const QString& text) {
    std::string gbk = ToGbk(text);
    if (FirstLoss(text, gbk) >= 0)
        return std::nullopt;
    return gbk;
}

qsizetype FirstCharacterNotInGbk(const QString& text) {
    return FirstLoss(text, ToGbk(text));
}

} // namespace pageloom
