// The characters of a block of GBK codes, as the reader draws them, for tests that draw or
// measure every character a novel may hold.
#pragma once

#include <QString>
#include <QStringDecoder>

namespace pageloom {

// The characters of the double-byte codes with a lead byte in [firstLead, lastLead] and a trail
// byte in [firstTrail, lastTrail], in code order; codes that are no character and those of
// private use are left out.
inline QString GbkCharacters(int firstLead, int lastLead, int firstTrail, int lastTrail) {
    QStringDecoder gb18030("GB18030");
    QString text;
    for (int lead = firstLead; lead <= lastLead; ++lead)
        for (int trail = firstTrail; trail <= lastTrail; ++trail) {
            const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const QString c = gb18030.decode(QByteArrayView(pair, 2));
            if (trail != 0x7F && c.size() == 1 && c[0] != QChar::ReplacementCharacter &&
                c[0].category() != QChar::Other_PrivateUse)
                text += c;
        }
    return text;
}

} // namespace pageloom
