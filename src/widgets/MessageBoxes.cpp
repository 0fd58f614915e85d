#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace pageloom {
namespace {

// A line wider than this many lines of the box, or longer than MaxLineUnits, is cut.
constexpr int CutLines = 3;
constexpr qsizetype MaxLineUnits = 600;
// The most lines (as wrapped) a box shows.
constexpr int MaxBoxLines = 15;
const QString Ellipsis = QStringLiteral("…");

// A line of a text: `size` code units from `start`, then a line end of `endSize` ("\r\n",
// "\r" or "\n"); only the last line has none.
struct Line {
    qsizetype start;
    qsizetype size;
    qsizetype endSize;

    qsizetype Next() const { return start + size + endSize; }
};

bool IsLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

// The line that starts at `start`.
Line LineFrom(QStringView text, qsizetype start) {
    qsizetype end = start;
    while (end < text.size() && !IsLineEnd(text[end]))
        ++end;
    qsizetype endSize = 0;
    if (end < text.size())
        endSize = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1;
    return {start, end - start, endSize};
}

// Where the line that ends just before `end` (0, or a line start) begins.
qsizetype LineStartBefore(QStringView text, qsizetype end) {
    qsizetype start = end;
    while (start > 0 && !IsLineEnd(text[start - 1]))
        --start;
    return start;
}

// Where the line before the one that starts at `start` (not the first line) begins.
qsizetype PreviousLineStart(QStringView text, qsizetype start) {
    const bool crLf = start >= 2 && text[start - 1] == u'\n' && text[start - 2] == u'\r';
    return LineStartBefore(text, start - (crLf ? 2 : 1));
}

// The code units of the code point that starts at `i` (forwards) or ends before `i`
// (backwards), a surrogate pair taken whole.
qsizetype PointAt(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}
qsizetype PointBefore(QStringView text, qsizetype i) {
    return text[i - 1].isLowSurrogate() && i >= 2 && text[i - 2].isHighSurrogate() ? 2 : 1;
}

// How many code units of `text`, from its start (or from its end), fit in `width` pixels, at
// most `maxUnits`; whole code points only. Each point is measured alone, so the time is
// bounded by `maxUnits` whatever the length of `text`.
qsizetype FittingFromStart(QStringView text, const QFontMetrics& metrics, int width,
                           qsizetype maxUnits) {
    qsizetype units = 0;
    int used = 0;
    while (units < text.size()) {
        const qsizetype size = PointAt(text, units);
        used += metrics.horizontalAdvance(text.mid(units, size).toString());
        if (used > width || units + size > maxUnits)
            break;
        units += size;
    }
    return units;
}
qsizetype FittingFromEnd(QStringView text, const QFontMetrics& metrics, int width,
                         qsizetype maxUnits) {
    qsizetype units = 0;
    int used = 0;
    while (units < text.size()) {
        const qsizetype size = PointBefore(text, text.size() - units);
        used += metrics.horizontalAdvance(text.mid(text.size() - units - size, size).toString());
        if (used > width || units + size > maxUnits)
            break;
        units += size;
    }
    return units;
}

// A line as the box shows it, and the lines it takes when wrapped at `lineWidth`.
struct ShownLine {
    QString text;
    int rows;
};

ShownLine ShowLine(QStringView line, const QFontMetrics& metrics, int lineWidth) {
    const auto rows = [&](int width) { return std::max(1, (width + lineWidth - 1) / lineWidth); };
    if (line.size() <= MaxLineUnits) {
        const int width = metrics.horizontalAdvance(line.toString());
        if (width <= CutLines * lineWidth)
            return {line.toString(), rows(width)};
    }
    const int half = (CutLines * lineWidth - metrics.horizontalAdvance(Ellipsis)) / 2;
    const qsizetype head = FittingFromStart(line, metrics, half, MaxLineUnits / 2);
    const qsizetype tail = FittingFromEnd(line, metrics, half, MaxLineUnits / 2);
    const QString shown = line.first(head).toString() + Ellipsis + line.last(tail).toString();
    return {shown, rows(metrics.horizontalAdvance(shown))};
}

// `text` as a box shows it (see the header), lines wrapped at `lineWidth` pixels; `cut` tells
// whether anything was left out. Only the lines shown (and one more) are looked at, so the time
// does not grow with the text.
QString BoxText(const QString& text, const QFontMetrics& metrics, int lineWidth, bool& cut) {
    const QStringView all(text);
    cut = false;
    const auto show = [&](const Line& line) {
        const QStringView shown = all.mid(line.start, line.size);
        ShownLine out = ShowLine(shown, metrics, lineWidth);
        cut = cut || out.text.size() != shown.size();
        out.text += all.mid(line.start + line.size, line.endSize);
        return out;
    };
    // The lines from the start while they fit, and the one that does not.
    std::vector<ShownLine> front;
    int rows = 0;
    for (Line line = LineFrom(all, 0);; line = LineFrom(all, line.Next())) {
        front.push_back(show(line));
        rows += front.back().rows;
        if (line.endSize == 0 || rows > MaxBoxLines)
            break;
    }
    QString result;
    if (rows <= MaxBoxLines) {
        for (const ShownLine& line : front)
            result += line.text;
        return result;
    }
    // More lines than a box holds: the first ones that fill half of it, "…", the last ones.
    qsizetype headEnd = 0;
    rows = 0;
    for (std::size_t i = 0; i == 0 || rows + front[i].rows <= MaxBoxLines / 2; ++i) {
        rows += front[i].rows;
        result += front[i].text;
        headEnd = LineFrom(all, headEnd).Next();
    }
    std::vector<QString> tail;
    bool omitted = true;
    rows = 1; // the line "…"
    for (qsizetype start = LineStartBefore(all, all.size());;
         start = PreviousLineStart(all, start)) {
        const ShownLine line = show(LineFrom(all, start));
        if (!tail.empty() && rows + line.rows > MaxBoxLines - MaxBoxLines / 2)
            break;
        rows += line.rows;
        tail.push_back(line.text);
        if (start == headEnd) {
            omitted = false;
            break;
        }
    }
    if (omitted) {
        cut = true;
        result += Ellipsis + "\n";
    }
    for (auto it = tail.rbegin(); it != tail.rend(); ++it)
        result += *it;
    return result;
}

// The whole text of a box that was cut, for the record.
void ReportWhole(const QString& title, const QString& text) {
    const QByteArray head = (QApplication::applicationName() + " " + title + ": ").toUtf8();
    const QByteArray whole = text.toUtf8();
    std::fwrite(head.data(), 1, head.size(), stderr);
    std::fwrite(whole.data(), 1, whole.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

int Box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, QString(), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    const QWidget* label = box.findChild<QLabel*>("qt_msgbox_label");
    const QFontMetrics metrics = label ? label->fontMetrics() : box.fontMetrics();
    // A box lays its text out at most half the screen wide, 500 pixels, beside its icon.
    const int screenWidth = box.screen() ? box.screen()->availableGeometry().width() : 1024;
    const int lineWidth = std::max(100, std::min(screenWidth / 2, 500) - 80);
    bool cut = false;
    box.setText(BoxText(text, metrics, lineWidth, cut));
    if (cut)
        ReportWhole(title, text);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText("确定");
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        cancel->setText("取消");
    return box.exec();
}

} // namespace

void ShowInfo(QWidget* parent, const QString& text, const QString& title) {
    Box(parent, QMessageBox::Information, title, text, QMessageBox::Ok);
}

void ShowWarning(QWidget* parent, const QString& text) {
    Box(parent, QMessageBox::Warning, "警告", text, QMessageBox::Ok);
}

bool AskOkCancel(QWidget* parent, const QString& text, const QString& title) {
    return Box(parent, QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

void ShowFileError(QWidget* parent, const FileError& error) {
    const QString text = QString::fromStdString(error.Text());
    if (error.kind == FileError::Kind::TooLarge)
        ShowInfo(parent, text);
    else
        ShowWarning(parent, text);
}

void ShowFileErrors(QWidget* parent, const FileErrors& errors) {
    for (const FileError& error : errors)
        ShowFileError(parent, error);
}

bool ModalDialogOpen() {
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace pageloom
