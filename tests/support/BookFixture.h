// Window tests of the book: a real TFormMain on a test registry and a ManualClock, every file
// in a private folder.
#pragma once

#include "core/settings/Registry.h"
#include "platform/NetHttpClient.h"
#include "reader/app/TFormMain.h"

#include "FakeHttpClient.h"
#include "ManualClock.h"
#include "TempDir.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace pageloom {

class BookFixture : public testing::Test {
protected:
    BookFixture() { std::filesystem::create_directory(dir.path() / "private"); }

    // A start of the reader with the given command line on the test's registry (or another).
    std::unique_ptr<TFormMain> Start(std::vector<std::string> args = {},
                                     Registry* registry = nullptr) {
        ReaderOptions options;
        options.appDir = dir.path().string();
        options.dataDir = dir.path().string();
        options.archiveTempDir = ArchiveTempDir();
        options.args = std::move(args);
        options.currentDir = dir.path().string();
        options.startProgram = [this](const std::string& program,
                                      const std::vector<std::string>& args) {
            started.push_back({program, args});
            return true;
        };
        options.openAddress = [this](const std::string& address) {
            opened.push_back(address);
            return true;
        };
        options.makeHttpClient = [this](const std::string& server) -> std::unique_ptr<HttpClient> {
            httpServer = server;
            if (realHttp)
                return std::make_unique<NetHttpClient>(server);
            auto client = std::make_unique<FakeHttpClient>();
            http = client.get();
            return client;
        };
        if (makeMp3Player)
            options.makeMp3Player = makeMp3Player;
        auto book = std::make_unique<TFormMain>(registry ? *registry : reg, clock, options);
        book->show();
        book->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(book.get()));
        return book;
    }
    // The archive temp folder of the books started here, inside a folder private to the test.
    std::string ArchiveTempDir() const { return (dir.path() / "private" / "~YarrowZip").string(); }
    // A GBK novel of `lines` numbered lines.
    std::string Novel(const std::string& name, int lines) {
        std::string text;
        for (int i = 1; i <= lines; ++i)
            text += "line " + std::to_string(i) + "\r\n";
        return dir.Write(name, text);
    }
    int CurYe(TFormMain& book) { return book.Session().book.pages().CurYe(); }
    // The book active again after a dialog closed, as the desktop makes it; the offscreen
    // platform leaves no window active.
    static void Reactivate(TFormMain& book) {
        // The closed dialog's own activation events may still come in after the book's.
        QElapsedTimer waited;
        waited.start();
        bool active = false;
        do {
            book.activateWindow();
            const bool activated = QTest::qWaitForWindowActive(&book);
            QApplication::processEvents();
            active = activated && book.isActiveWindow();
        } while (!active && waited.elapsed() < 5000);
        EXPECT_TRUE(active);
    }
    // The item of the book's menus with this caption, as the main menu shows it when it
    // opens; null when there is none.
    static QAction* MenuItem(TFormMain& book, const QString& caption) {
        book.MenuMainPopup();
        for (QAction* action : book.findChildren<QAction*>())
            if (action->text() == caption)
                return action;
        return nullptr;
    }

    // The click area of the book with this hint.
    static QWidget* Area(TFormMain& book, const QString& hint) {
        for (QWidget* child : book.findChildren<QWidget*>())
            if (child->toolTip() == hint)
                return child;
        ADD_FAILURE() << "no area " << hint.toStdString();
        return nullptr;
    }

    struct Started {
        std::string program;
        std::vector<std::string> args;
        bool operator==(const Started&) const = default;
    };

    TempDir dir;
    MemoryRegistry reg;
    ManualClock clock;
    std::vector<Started> started;    // the programs the books asked to start
    std::vector<std::string> opened; // the addresses they asked the desktop to open
    bool realHttp = false;           // books talk to their update server for real
    FakeHttpClient* http = nullptr;  // else the last book's client of the update server
    std::string httpServer;          // and the server it talks to
    CreateMp3Player makeMp3Player;   // the books' music players, when set; else none
};

} // namespace pageloom
