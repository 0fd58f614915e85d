/*
 * Turns Windows-style "text|patterns" filters into Qt name filters and uses them in a modal dialog
 * that opens one existing picture file. NameFilters widens each pattern into its lower- and
 * upper-case forms so that files named in either case match.
 */
#include "widgets/FileFilters.h"

#include <QFileDialog>

namespace pageloom {
namespace {

const char PictureFilter[] =
    "所有图片文件|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|JPEG文件(*.jpg,*.jpeg)|*.jpg;*.jpeg|BMP文件("
    "*.bmp)|*.bmp|Icon文件(*.ico)|*.ico|EMF文件(*.emf)|*.emf|WMF文件(*.wmf)|*.wmf|所有文件(*.*)|*";

} // namespace

QStringList NameFilters(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split('|');
    QStringList filters;
    // Text and patterns come in pairs, and a trailing text with no patterns is dropped. For
    // example, "A|*.jpg;*.*" gives "A (*.jpg *.JPG *)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';')) {
            if (pattern == "*.*") { // every file, with or without a dot
                patterns << "*";
                continue;
            }
            patterns << pattern.toLower();
            // A pattern with no letters, such as "*.1", is added once. removeDuplicates below then
            // drops repeats such as those from "*.jpg;*.JPG".
            if (pattern.toUpper() != pattern.toLower())
                patterns << pattern.toUpper();
        }
        patterns.removeDuplicates();
        filters << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

QString ChoosePictureFile(QWidget* parent, const QString& start) {
    QFileDialog dialog(parent, "打开图片文件", start);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(PictureFilter));
    // The filter list shows only each entry's text, not the long pattern lists in parentheses.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Cancelling, or accepting with nothing selected, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace pageloom
