// The slow reference for finding chapter headings, for tests and fuzzing: no byte-level
// filter, no chunks, every line of the whole text converted and matched.
#pragma once

#include "core/text/Gbk.h"
#include "reader/chapters/ChapterFinder.h"

#include <QRegularExpression>

#include <algorithm>
#include <string>
#include <vector>

namespace pageloom {

// The headings `expression` finds in `text`, placed in the chunks that `cuts` (offsets in
// increasing order) cut it into: every line converted, its leading blanks counted and the
// expression run on what follows them, without blanks at its end, when that is short.
inline std::vector<ChapterEntry> ReferenceHeadings(const std::string& text,
                                                   const std::vector<std::size_t>& cuts,
                                                   const QRegularExpression& expression) {
    struct Found {
        ChapterEntry entry;
        std::size_t begin, end;
    };
    std::vector<Found> found;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end + 1;
        const QString line = QString::fromStdString(GbkToUtf8(text.substr(begin, end - begin)));
        int blanks = 0;
        while (blanks < line.size() &&
               (line[blanks] == ' ' || line[blanks] == '\t' || line[blanks] == QChar(0x3000)))
            ++blanks;
        QString title = line.mid(blanks);
        while (!title.isEmpty() && title.back().isSpace())
            title.chop(1);
        if (blanks <= MaxHeadingIndent && !title.isEmpty() &&
            title.toUcs4().size() <= MaxHeadingCharacters && expression.match(title).hasMatch()) {
            int memo = 1;
            std::size_t start = 0;
            for (std::size_t cut : cuts)
                if (begin >= cut) {
                    ++memo;
                    start = cut;
                }
            found.push_back({{title, {memo, begin - start}}, begin, end});
        }
        begin = end;
    }
    std::vector<ChapterEntry> entries;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i + 1 < found.size()) {
            // Blank: ASCII white space and the full-width space.
            const QString gap = QString::fromStdString(
                GbkToUtf8(text.substr(found[i].end, found[i + 1].begin - found[i].end)));
            found[i].entry.volume = std::all_of(gap.begin(), gap.end(), [](QChar c) {
                return QStringLiteral(" \t\r\n\v\f\u3000").contains(c);
            });
        }
        entries.push_back(found[i].entry);
    }
    return entries;
}

} // namespace pageloom
