#include "widgets/GbkText.h"

#include "core/text/Gbk.h"

namespace pageloom {

QString FromGbk(const std::string& gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::string ToGbk(const QString& text) {
    return Utf8ToGbk(text.toStdString());
}

std::optional<std::string> ToGbkExactly(const QString& text) {
    std::string gbk = ToGbk(text);
    if (FromGbk(gbk) != text)
        return std::nullopt;
    return gbk;
}

} // namespace pageloom
