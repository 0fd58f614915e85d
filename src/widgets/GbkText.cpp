#include "widgets/GbkText.h"

#include "core/text/Gbk.h"

namespace pageloom {

QString FromGbk(const std::string& gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::string ToGbk(const QString& text) {
    return Utf8ToGbk(text.toStdString());
}

} // namespace pageloom
