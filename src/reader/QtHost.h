// The engine's host in the book window: Qt message boxes, the progress window, the
// clipboard and measuring in the page font.
#pragma once

#include "core/Host.h"
#include "reader/FormMess.h"

#include <QFont>
#include <QFontMetricsF>

namespace pageloom {

class QtHost : public Host {
public:
    QtHost(QWidget* book, TFormMess* progress);

    // The page font measured by CharWidth and TextHeight.
    void SetPageFont(const QFont& font);
    // Height of one text line of the page font: the step between the lines on a page.
    int LineHeight() const { return lineHeight_; }

    void ShowInfo(const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    std::optional<std::string> InputText(const std::string& caption,
                                         const std::string& text) override;
    void InitShowMess(int min, int max, const std::string& caption) override;
    void ShowMessPos(int position) override;
    void CloseShowMess() override;
    std::string ClipboardText() override;
    int CharWidth(uint16_t code) override;
    int TextHeight(const std::string& gbkText) override;

    // Width of a tab on a page, in blanks.
    static constexpr int TabBlanks = 4;

private:
    QWidget* book_;
    TFormMess* progress_;
    QFontMetricsF metrics_{QFont()};
    int lineHeight_ = 16;
};

// GBK bytes as text for Qt, bad bytes as U+FFFD.
QString FromGbk(const std::string& gbk);
// Text from Qt as GBK bytes; characters GBK lacks become "?".
std::string ToGbk(const QString& text);

} // namespace pageloom
