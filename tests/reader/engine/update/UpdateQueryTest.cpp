/*
 * Tests UpdateQuery, which checks an update server through an HttpClient and reports one
 * UpdateOutcome to the callback given to Start. It sends HEAD requests for the version and address
 * pages, then GET requests, and stops early when an answer settles the result. FakeHttpClient
 * keeps the scripted replies, records each request line and answers only in DeliverAll. The tests
 * map server answers to NoUpdate, NewVersion and Failed. They also check which download addresses
 * pass IsDownloadAddress, what happens when HEAD requests get no answer, and that starting again
 * drops the earlier callback.
 */
#include "reader/engine/update/UpdateQuery.h"

#include "core/files/FileError.h"
#include "core/text/Gbk.h"

#include "FakeHttpClient.h"

#include <gtest/gtest.h>

#include <optional>

namespace pageloom {
namespace {

using Method = HttpClient::Method;
using Kind = UpdateOutcome::Kind;

const HttpReply Ok = FakeHttpClient::Status("HTTP/1.1 200 OK");
const HttpReply NotFound = FakeHttpClient::Status("HTTP/1.1 404 Not Found");

// Returns an empty optional when no outcome has been reported once every pending reply is
// delivered.
std::optional<UpdateOutcome> Check(UpdateQuery& query, FakeHttpClient& client) {
    std::optional<UpdateOutcome> outcome;
    query.Start([&](const UpdateOutcome& o) { outcome = o; });
    client.DeliverAll();
    return outcome;
}

TEST(UpdateQueryTest, TheServersAnswersDecideWhatTheDialogShows) {
    struct Case {
        const char* what;
        HttpReply headVersion, headAddress, version, address;
        Kind kind;
        std::vector<std::string> sent;
    };
    const HttpReply V22 = FakeHttpClient::Status("HTTP/1.1 200 OK", "V2.2");
    const HttpReply V23 = FakeHttpClient::Status("HTTP/1.1 200 OK", "V2.3");
    const HttpReply Link = FakeHttpClient::Status("HTTP/1.1 200 OK", "http://x/new.zip");
    // HEAD requests always come first. A version equal to this release stops after the version
    // GET, so only the first three lines are sent.
    const std::vector<std::string> all{"HEAD /lanternread/ver.htm", "HEAD /lanternread/add.htm",
                                       "GET /lanternread/ver.htm", "GET /lanternread/add.htm"};
    const std::vector<std::string> heads(all.begin(), all.begin() + 2);
    // "V2.2\r\n" counts as a newer version because the whole body is compared. A 404 on the
    // address HEAD, an HTTP/1.0 status or no reply at all ends after the two HEADs with NoUpdate.
    // A failed address GET gives Failed.
    const Case cases[] = {
        {"this release", Ok, Ok, V22, Link, Kind::NoUpdate, {all.begin(), all.begin() + 3}},
        {"a newer one", Ok, Ok, V23, Link, Kind::NewVersion, all},
        {"this release and a line break", Ok, Ok,
         FakeHttpClient::Status("HTTP/1.1 200 OK", "V2.2\r\n"), Link, Kind::NewVersion, all},
        {"no address page", Ok, NotFound, V23, Link, Kind::NoUpdate, heads},
        {"HTTP/1.0", FakeHttpClient::Status("HTTP/1.0 200 OK"), Ok, V23, Link, Kind::NoUpdate,
         heads},
        {"no server", {}, {}, V23, Link, Kind::NoUpdate, heads},
        {"the address GET fails", Ok, Ok, V23, NotFound, Kind::Failed, all},
    };
    for (const Case& c : cases) {
        FakeHttpClient client;
        // An empty status line marks the no-server case, and then no HEAD reply is scripted.
        if (!c.headVersion.statusLine.empty())
            client.SetReply(Method::Head, "/lanternread/ver.htm", c.headVersion);
        if (!c.headAddress.statusLine.empty())
            client.SetReply(Method::Head, "/lanternread/add.htm", c.headAddress);
        // GET replies are always scripted, so only `sent` shows whether the query asked for them.
        client.SetReply(Method::Get, "/lanternread/ver.htm", c.version);
        client.SetReply(Method::Get, "/lanternread/add.htm", c.address);
        UpdateQuery query(client, "http://up");
        const std::optional<UpdateOutcome> outcome = Check(query, client);
        ASSERT_TRUE(outcome) << c.what;
        EXPECT_EQ(outcome->kind, c.kind) << c.what;
        EXPECT_EQ(client.SentLines(), c.sent) << c.what;
        if (c.kind == Kind::NewVersion) {
            EXPECT_EQ(outcome->version, c.version.body) << c.what;
            EXPECT_EQ(outcome->address, "http://x/new.zip") << c.what;
        }
        if (c.kind == Kind::Failed) {
            EXPECT_EQ(outcome->error, FailureText("读取", "http://up/lanternread/add.htm",
                                                  "HTTP/1.1 404 Not Found"));
        }
    }
}

// The address is handed to the outside updater: only one line of at most 2 KB naming an http
// or https address is taken, anything else fails as a read of the address page.
TEST(UpdateQueryTest, OnlyAnHttpAddressOfOneShortLineIsADownloadAddress) {
    const std::string host = "http://down.example/";
    // Builds an address of exactly `bytes` bytes by padding the 20-byte host with 'a', so `bytes`
    // must be at least 20.
    const auto sized = [&](std::size_t bytes) {
        return host + std::string(bytes - host.size(), 'a');
    };
    const struct {
        std::string address;
        bool taken;
    } cases[] = {
        {"http://x/new.zip", true},
        {"HTTPS://x/new.zip", true},
        {"http://[::1]:8080/new.zip", true},
        {"http://x/new.zip\n", true},
        {"http://x/new.zip\r\n", true},
        {"http://x/" + Utf8ToGbk("青灯.zip"), true},
        {sized(MaxUpdateAddressBytes), true},
        {sized(MaxUpdateAddressBytes - 2) + "\r\n", true},
        {sized(MaxUpdateAddressBytes + 1), false},
        {sized(3 * 1024), false},
        {"http://x/a.zip\r\nhttp://y/b.zip", false},
        {"http://x/a.zip\nfile:///etc/passwd", false},
        {"http://x/a.zip\r", false},
        {"http://x/a.zip\n\n", false},
        {std::string("http://x/a\0b", 12), false},
        {"http://x/a\tb", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:http://x/", false},
        {" http://x/new.zip", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"ftp://x/new.zip", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Only the first 60 bytes are printed, which keeps the long padded cases readable.
        // PrintToString escapes the zero, tab and line breaks.
        SCOPED_TRACE(testing::PrintToString(c.address.substr(0, 60)));
        // Each address is checked directly, then again as the body of the address page in a full
        // query.
        EXPECT_EQ(IsDownloadAddress(c.address), c.taken);
        FakeHttpClient client;
        client.SetReply(Method::Head, "/lanternread/ver.htm", Ok);
        client.SetReply(Method::Head, "/lanternread/add.htm", Ok);
        client.SetReply(Method::Get, "/lanternread/ver.htm",
                        FakeHttpClient::Status("HTTP/1.1 200 OK", "V2.3"));
        client.SetReply(Method::Get, "/lanternread/add.htm",
                        FakeHttpClient::Status("HTTP/1.1 200 OK", c.address));
        UpdateQuery query(client, "http://up");
        const std::optional<UpdateOutcome> outcome = Check(query, client);
        ASSERT_TRUE(outcome);
        if (c.taken) {
            EXPECT_EQ(outcome->kind, Kind::NewVersion);
            EXPECT_EQ(outcome->address, c.address);
        } else {
            EXPECT_EQ(outcome->kind, Kind::Failed);
            // A rejected address leaves the outcome's address empty. Its error names
            // NotADownloadAddress in place of a status line.
            EXPECT_EQ(outcome->address, "");
            EXPECT_EQ(outcome->error,
                      FailureText("读取", "http://up/lanternread/add.htm", NotADownloadAddress));
        }
    }
}

// A check whose HEAD requests get no response is judged by the last status line the client
// received, so after a good check the GET requests follow, and their failure is reported.
TEST(UpdateQueryTest, HeadsWithoutAResponseKeepTheLastStatusLine) {
    FakeHttpClient client;
    client.SetReply(Method::Head, "/lanternread/ver.htm", Ok);
    client.SetReply(Method::Head, "/lanternread/add.htm", Ok);
    client.SetReply(Method::Get, "/lanternread/ver.htm",
                    FakeHttpClient::Status("HTTP/1.1 200 OK", "V2.2"));
    UpdateQuery query(client, "http://up");
    ASSERT_EQ(Check(query, client)->kind, Kind::NoUpdate);

    // Assigning into `client` replaces the fake that the query already refers to. The same query
    // now gets no replies, and its HEADs fall back on the earlier "200 OK".
    client = FakeHttpClient(); // the server is gone
    const std::optional<UpdateOutcome> outcome = Check(query, client);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, Kind::Failed);
    // The last request is the version GET, so the query went past the unanswered HEADs and failed
    // on that GET.
    EXPECT_EQ(client.SentLines().back(), "GET /lanternread/ver.htm");
}

TEST(UpdateQueryTest, AStartedAgainCheckDropsTheOldOutcome) {
    FakeHttpClient client;
    UpdateQuery query(client, "http://up");
    int outcomes = 0;
    query.Start([&](const UpdateOutcome&) { outcomes += 10; });
    query.Start([&](const UpdateOutcome&) { outcomes += 1; });
    client.DeliverAll();
    // No replies are scripted, yet an outcome is reported. A total of 1 rather than 11 shows that
    // only the second callback ran.
    EXPECT_EQ(outcomes, 1);
}

} // namespace
} // namespace pageloom
