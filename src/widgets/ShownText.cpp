#include "widgets/ShownText.h"

#include <algorithm>
#include <cassert>

namespace pageloom {

QString ShownHead(const std::string& utf8, qsizetype max) {
    assert(max >= 2);
    // No character takes more than 4 bytes: the bytes decoded hold the first `max` characters,
    // or the whole text.
    QString head =
        QString::fromUtf8(utf8.data(), std::min(static_cast<qsizetype>(utf8.size()), 4 * max));
    if (head.size() <= max)
        return head;
    head.truncate(head.at(max - 1).isHighSurrogate() ? max - 1 : max);
    return head + u'…';
}

} // namespace pageloom
