/*
 * Turns a file's GBK bytes into the editor's text, with lines gathered into blocks of about
 * BlockLength characters, and words the warning for a character GBK cannot hold.
 */
#include "reader/noveleditor/EditorText.h"

#include "widgets/GbkText.h"

#include <QList>

namespace pageloom {

// Rewrites the decoded text in place: a line end never grows, so what is written never
// overtakes what is still to be read.
QString EditorText(const std::string& gbk) {
    QString text = FromGbk(gbk);
    QChar* out = text.data();
    const QChar* in = out;
    const QChar* const end = in + text.size();
    qsizetype blockLength = 0;
    for (; in != end; ++in) {
        QChar c = *in;
        if (c == u'\r' || c == u'\n') {
            // CR LF is one line end, so its LF is skipped and one character is written for the
            // pair.
            if (c == u'\r' && in + 1 != end && in[1] == u'\n')
                ++in;
            const bool newBlock = blockLength >= BlockLength;
            c = newBlock ? QChar(u'\n') : QChar(QChar::LineSeparator);
            // The -1 becomes 0 at the increment below, so a new block counts from zero; for
            // example, a 1000-character line then LF gives a '\n' there.
            if (newBlock)
                blockLength = -1;
        }
        *out++ = c;
        ++blockLength;
    }
    // Dropped CR LF pairs leave the text shorter, so the unwritten tail is cut off.
    text.truncate(out - text.constData());
    return text;
}

QString NotInGbkMessage(const QString& text, qsizetype at) {
    const qsizetype line = QStringView(text).left(at).count(u'\n') + 1;
    // A high surrogate with a unit after it is shown, and coded, as a pair.
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size();
    const QString character = text.mid(at, pair ? 2 : 1);
    const QString code = QString::number(character.toUcs4().value(0), 16).toUpper();
    return QString("第%1行的字符“%2”（U+%3）无法以GBK编码保存，文件没有保存。\r\n"
                   "请删除或替换这个字符后再保存。")
        .arg(line)
        .arg(character, code.rightJustified(4, u'0'));
}

} // namespace pageloom
