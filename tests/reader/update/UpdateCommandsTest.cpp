/*
 * Tests the update commands against a fake clock, fake process starts and either a FakeHttpClient
 * or a LibraryServer running in the test. At start, a timer reads update/updata.ini and may start
 * the updater. The "程序升级" menu item fetches ver.htm and add.htm and fills the reader::TForm1
 * dialog from them. The dialog's buttons write a flag to updata.ini, may write the download
 * address to lj.ini, and may start "upd". The later tests switch to the real client and check that
 * only a single-line http or https address under 2 KB is accepted.
 */
#include "reader/update/UpdateCommands.h"
#include "core/settings/ServerHosts.h"
#include "core/text/Gbk.h"

#include "BookFixture.h"
#include "LibraryServer.h"
#include "ModalDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <mutex>

namespace pageloom {
namespace {

using namespace std::chrono_literals;
using Method = HttpClient::Method;
namespace fs = std::filesystem;

class UpdateCommandsTest : public BookFixture {
protected:
    // Updater gives the path under update/ that the started list records for a given program name.
    std::string Updater(const char* name) const { return dir.path().string() + "/update/" + name; }
    std::string Flag() const { return ReadFileBytes(dir.path() / "update/updata.ini"); }
    // The dialog as the menu shows it, once the server (`version`, `address`) has answered.
    reader::TForm1& ShowDialog(TFormMain& book, const std::string& version,
                               const std::string& address) {
        // HEAD replies are set for both pages as well as the GET bodies, and DeliverAll hands
        // every queued reply over before the dialog is looked for.
        const HttpReply ok = FakeHttpClient::Status("HTTP/1.1 200 OK");
        http->SetReply(Method::Head, "/lanternread/ver.htm", ok);
        http->SetReply(Method::Head, "/lanternread/add.htm", ok);
        http->SetReply(Method::Get, "/lanternread/ver.htm",
                       FakeHttpClient::Status("HTTP/1.1 200 OK", version));
        http->SetReply(Method::Get, "/lanternread/add.htm",
                       FakeHttpClient::Status("HTTP/1.1 200 OK", address));
        MenuItem(book, "程序升级")->trigger();
        http->DeliverAll();
        auto* dialog = book.findChild<reader::TForm1*>();
        EXPECT_TRUE(dialog && dialog->isVisible());
        return *dialog;
    }
};

TEST_F(UpdateCommandsTest, TenSecondsAfterStartTheFlagMayStartTheUpdaterOnce) {
    const struct {
        const char* flag; // nullptr: a first start, no "update" folder yet
        bool start;
    } cases[] = {{nullptr, true}, {"1", true}, {"1\r\n", false}, {"2", false}};
    for (const auto& c : cases) {
        started.clear();
        fs::remove_all(dir.path() / "update");
        if (c.flag) {
            fs::create_directory(dir.path() / "update");
            dir.Write("update/updata.ini", c.flag);
        }
        const auto book = Start();
        // Nothing starts at 9999 ms. The next 60 s may start the updater, and the one-element list
        // shows that it starts once at most.
        clock.Advance(9999ms);
        EXPECT_TRUE(started.empty());
        clock.Advance(60s);
        const std::vector<Started> expected{{Updater("update"), {}}};
        EXPECT_EQ(started, c.start ? expected : std::vector<Started>{}) << (c.flag ? c.flag : "-");
    }
}

TEST_F(UpdateCommandsTest, ANewVersionIsOfferedAndUpgradingHandsOverToTheUpdater) {
    const auto book = Start();
    fs::create_directory(dir.path() / "update");
    // The server sends the address in GBK. The dialog shows it decoded, and lj.ini receives the
    // raw GBK bytes unchanged.
    const std::string address = Utf8ToGbk("http://down/青灯.zip");
    reader::TForm1& dialog = ShowDialog(*book, "V2.3", address);
    EXPECT_EQ(dialog.LabelTitle->text(), "发现 青灯书屋 最新版本！");
    EXPECT_EQ(dialog.LabelLatest->text(), "最新版本：V2.3         ");
    EXPECT_EQ(dialog.EditAddress->text(), "http://down/青灯.zip");
    EXPECT_FALSE(dialog.Button4->isVisible());
    // Upgrading writes flag "1" and the address, starts "upd" rather than "update", and hides the
    // book.
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    EXPECT_EQ(Flag(), "1");
    EXPECT_EQ(ReadFileBytes(dir.path() / "update/lj.ini"), address);
    EXPECT_EQ(started, (std::vector<Started>{{Updater("upd"), {}}}));
    EXPECT_FALSE(book->isVisible());
}

TEST_F(UpdateCommandsTest, ThisReleaseShowsOnlyTheTitleTheLinkAndOk) {
    const auto book = Start();
    // A server answering "V2.2" gets the layout for no new version: only the title, the link and
    // Button4 are shown.
    reader::TForm1& dialog = ShowDialog(*book, "V2.2", "http://down/x.zip");
    EXPECT_EQ(dialog.LabelTitle->text(), "未发现最新版本青灯书屋");
    for (QWidget* hidden : std::initializer_list<QWidget*>{dialog.LabelCurrent, dialog.LabelLatest,
                                                           dialog.EditAddress, dialog.Button1})
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(dialog.Button4->isVisible());
    // The signal is emitted directly, and the default web site is opened whatever link text it
    // carries.
    emit dialog.LabelLink->linkActivated("site");
    EXPECT_EQ(opened, std::vector<std::string>{DefaultWebSite});
    QTest::mouseClick(dialog.Button4, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(book->isVisible());
}

TEST_F(UpdateCommandsTest, LaterAndNeverWriteTheirFlags) {
    // Button2 is expected to write "1" and Button3 "2". Each pass starts a new book and reaches
    // its button through a pointer to member.
    for (const auto& [button, flag] :
         {std::pair{&reader::TForm1::Button2, "1"}, {&reader::TForm1::Button3, "2"}}) {
        const auto book = Start();
        fs::create_directory(dir.path() / "update");
        reader::TForm1& dialog = ShowDialog(*book, "V3.0", "http://a/");
        QTest::mouseClick(dialog.*button, Qt::LeftButton);
        EXPECT_EQ(Flag(), flag);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(UpdateCommandsTest, TheUpdateServerIsASetting) {
    // The trailing slash of the registry value is dropped from the server address that the client
    // uses.
    reg.Write(ServersKey, "Update", "http://127.0.0.1:8081/");
    const auto book = Start();
    EXPECT_EQ(httpServer, "http://127.0.0.1:8081");
}

TEST_F(UpdateCommandsTest, CtrlHomeOpensTheStoreAndHomeTheFirstSpread) {
    const auto book = Start({Novel("a.txt", 400)});
    // End leaves the first spread. Ctrl+Home then starts "kiosk" without turning the page, and
    // only plain Home returns to spread 1.
    QTest::keyClick(book.get(), Qt::Key_End);
    ASSERT_GT(CurYe(*book), 1);
    QTest::keyClick(book.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(started, (std::vector<Started>{{dir.path().string() + "/kiosk", {}}}));
    EXPECT_GT(CurYe(*book), 1);
    QTest::keyClick(book.get(), Qt::Key_Home);
    EXPECT_EQ(CurYe(*book), 1);
}

} // namespace
} // namespace pageloom

namespace pageloom {
namespace {

// The dialog over the real client finds a new version on a server of the test's own.
TEST_F(UpdateCommandsTest, ANewVersionIsFoundOnALocalServer) {
    LibraryServer server([](httplib::Server& s) {
        s.Get("/lanternread/ver.htm", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("V2.5", "text/html");
        });
        s.Get("/lanternread/add.htm", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("http://127.0.0.1/new.zip", "text/html");
        });
    });
    ASSERT_TRUE(server.Running());
    reg.Write(ServersKey, "Update", server.Address());
    // The fixture uses the real HTTP client from here, so replies come from the local server
    // asynchronously.
    realHttp = true;
    const auto book = Start();
    fs::create_directory(dir.path() / "update");
    MenuItem(*book, "程序升级")->trigger();
    auto* dialog = book->findChild<reader::TForm1*>();
    ASSERT_TRUE(dialog);
    // The real requests finish later, so the test waits up to 10 s for the upgrade button to
    // appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Button1->isVisible(); }, 10000));
    EXPECT_EQ(dialog->LabelLatest->text(), "最新版本：V2.5         ");
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(Flag(), "1");
    EXPECT_EQ(ReadFileBytes(dir.path() / "update/lj.ini"), "http://127.0.0.1/new.zip");
}

} // namespace
} // namespace pageloom

namespace pageloom {
namespace {

// A download address the update server sends is handed to the outside updater only when it is
// one line of at most 2 KB naming an http or https address; anything else is reported as a
// failed read of the address page, and nothing is written or started.
TEST_F(UpdateCommandsTest, AnAddressThatIsNoDownloadAddressIsRefused) {
    // The address is read on the server's thread and changed on the test's thread, so both sides
    // lock this mutex.
    std::mutex mutex;
    std::string address;
    LibraryServer server([&](httplib::Server& s) {
        s.Get("/lanternread/ver.htm", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("V2.5", "text/html");
        });
        s.Get("/lanternread/add.htm", [&](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_content(address, "text/html");
        });
    });
    ASSERT_TRUE(server.Running());
    reg.Write(ServersKey, "Update", server.Address());
    realHttp = true;
    const auto book = Start();
    fs::create_directory(dir.path() / "update");
    // The dialog is made by the first "程序升级".
    EXPECT_EQ(book->findChild<reader::TForm1*>(), nullptr);
    const QString failed =
        QString::fromStdString("读取 " + server.Address() + "/lanternread/add.htm 失败！");

    // The four refused addresses are: 3 KB, which is over the 2 KB limit; two lines; a file: URL;
    // and a javascript: URL.
    for (const std::string& refused :
         {"http://down.example/" + std::string(3 * 1024, 'a'),
          std::string("http://down.example/a.zip\r\nhttp://down.example/b.zip"),
          std::string("file:///etc/passwd"), std::string("javascript:alert(document.cookie)")}) {
        SCOPED_TRACE(refused.substr(0, 40));
        {
            std::lock_guard lock(mutex);
            address = refused;
        }
        QString message;
        {
            ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
                message = box->text();
                box->done(QMessageBox::Ok);
            });
            MenuItem(*book, "程序升级")->trigger();
            // The wait lasts until the driver has answered the error box, because the fetch
            // completes asynchronously.
            ASSERT_TRUE(QTest::qWaitFor([&] { return driver.Driven(); }, 10000));
        }
        auto* dialog = book->findChild<reader::TForm1*>();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(message.contains(failed)) << message.toStdString();
        EXPECT_TRUE(message.contains(NotADownloadAddress)) << message.toStdString();
        EXPECT_EQ(dialog->LabelTitle->text(), "未发现最新版本青灯书屋");
        EXPECT_FALSE(dialog->Button1->isVisible());
        EXPECT_FALSE(dialog->EditAddress->isVisible());
        // A refused address must leave lj.ini unwritten and start no program.
        EXPECT_FALSE(fs::exists(dir.path() / "update/lj.ini"));
        EXPECT_TRUE(started.empty());
        // The dialog is closed so that the next address is checked by a fresh trigger of the menu
        // item.
        dialog->close();
    }
}

} // namespace
} // namespace pageloom
