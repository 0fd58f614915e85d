/*
 * Serves the engine as its host in the book window. Message boxes are modal, owned by the book
 * window and labelled in Chinese, progress calls go to the progress window, and clipboard text is
 * handed over as GBK. CharWidth and TextHeight measure in the font last passed to SetPageFont.
 * Until that call they use a default font and a 16-pixel line.
 */
#include "reader/QtHost.h"

#include "core/Gbk.h"
#include "reader/FormLabelInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cmath>

namespace pageloom {

QString FromGbk(const std::string& gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::string ToGbk(const QString& text) {
    return Utf8ToGbk(text.toStdString());
}

QtHost::QtHost(QWidget* book, TFormMess* progress) : book_(book), progress_(progress) {}

void QtHost::SetPageFont(const QFont& font) {
    metrics_ = QFontMetricsF(font);
    // Rounding up keeps lines from overlapping: a spacing of 15.2 gives a step of 16.
    lineHeight_ = static_cast<int>(std::ceil(metrics_.lineSpacing()));
}

void QtHost::ShowInfo(const std::string& text) {
    QMessageBox box(QMessageBox::Information, "提示", QString::fromStdString(text), QMessageBox::Ok,
                    book_);
    // The label is set by hand because the standard button text follows whatever Qt translation is
    // loaded.
    box.button(QMessageBox::Ok)->setText("确定");
    box.exec();
}

void QtHost::ShowWarning(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, "警告", QString::fromStdString(text), QMessageBox::Ok,
                    book_);
    box.button(QMessageBox::Ok)->setText("确定");
    box.exec();
}

bool QtHost::AskOkCancel(const std::string& text) {
    QMessageBox box(QMessageBox::Question, "询问", QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, book_);
    box.button(QMessageBox::Ok)->setText("确定");
    box.button(QMessageBox::Cancel)->setText("取消");
    // Any result other than Ok counts as a refusal.
    return box.exec() == QMessageBox::Ok;
}

std::optional<std::string> QtHost::InputText(const std::string& caption, const std::string& text) {
    std::optional<QString> input =
        TFormLabelInput::Ask(book_, QString::fromStdString(caption), QString::fromStdString(text));
    // A cancelled dialog gives nullopt, which the caller can tell apart from empty input.
    if (!input)
        return std::nullopt;
    return input->toStdString();
}

void QtHost::InitShowMess(int min, int max, const std::string& caption) {
    progress_->InitShowMess(min, max, QString::fromStdString(caption));
}

void QtHost::ShowMessPos(int position) {
    progress_->ShowMessPos(position);
}

void QtHost::CloseShowMess() {
    progress_->CloseShowMess();
}

std::string QtHost::ClipboardText() {
    return ToGbk(QGuiApplication::clipboard()->text());
}

int QtHost::CharWidth(uint16_t code) {
    QString text;
    // A tab is measured as TabBlanks (4) blanks.
    if (code == '\t')
        text = QString(TabBlanks, ' ');
    else if (code < 0x80)
        text = QChar(code);
    else if (code < 0x100)
        text = QChar(QChar::ReplacementCharacter);
    else
        text = FromGbk(std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
    // Rounded up so a line of characters never measures narrower than it draws.
    return static_cast<int>(std::ceil(metrics_.horizontalAdvance(text)));
}

int QtHost::TextHeight(const std::string& gbkText) {
    // The line count from CrLfLineCount times the line step: 3 lines at 16 pixels give 48.
    return CrLfLineCount(gbkText) * lineHeight_;
}

} // namespace pageloom
