/*
 * Checks that clipboard text read through SystemClipboard comes back as GBK bytes, with every line
 * end (lone CR, lone LF or CRLF) turned into CRLF, and that empty clipboard text reads as empty.
 */
#include "reader/app/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

TEST(SystemClipboard, LineEndsBecomeCrLfAndTextBecomesGbk) {
    SystemClipboard clipboard;
    const struct {
        QString text;
        std::string gbk;
    } cases[] = {
        {"国\n一", "\xB9\xFA\r\n\xD2\xBB"},
        {"a\rb\r\nc\n\nd", "a\r\nb\r\nc\r\n\r\nd"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(c.text);
        EXPECT_EQ(clipboard.ClipboardText(), c.gbk) << c.text.toStdString();
    }
}

} // namespace
} // namespace pageloom
