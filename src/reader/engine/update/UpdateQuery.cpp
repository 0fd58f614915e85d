/*
 * Runs the update check as a chain of callbacks on HttpClient: two HEAD requests, then a GET of
 * the version page and, for another version, a GET of the address page, each started from the
 * previous reply. Every request captures check_ when sent; Finish and a new Start raise it, so
 * replies of an older or settled check only update lastStatus_ and go no further.
 */
#include "reader/engine/update/UpdateQuery.h"

#include "core/files/FileError.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace pageloom {
namespace {

constexpr char VersionPath[] = "/lanternread/ver.htm";
constexpr char AddressPath[] = "/lanternread/add.htm";
constexpr char StatusOk[] = "HTTP/1.1 200 OK";

// Folds only `text`'s bytes to lower case, so `start` must be written in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool IsDownloadAddress(const std::string& address) {
    if (address.size() > MaxUpdateAddressBytes)
        return false;
    std::string_view line(address);
    if (line.ends_with('\n'))
        line.remove_suffix(line.ends_with("\r\n") ? 2 : 1);
    if (std::any_of(line.begin(), line.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7f;
        }))
        return false;
    for (const std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(address, scheme))
            return line.size() > scheme.size() &&
                   (std::isalnum(static_cast<unsigned char>(line[scheme.size()])) ||
                    line[scheme.size()] == '[');
    return false;
}

UpdateQuery::UpdateQuery(HttpClient& client, std::string server)
    : client_(client), server_(std::move(server)) {}

void UpdateQuery::Start(std::function<void(const UpdateOutcome&)> done) {
    ++check_;
    done_ = std::move(done);
    Head(VersionPath, [this] {
        // Copied now because the next HEAD's reply overwrites lastStatus_; a reply that never
        // arrived leaves the previous status standing.
        const std::string versionStatus = lastStatus_;
        Head(AddressPath, [this, versionStatus] {
            if (versionStatus != StatusOk || lastStatus_ != StatusOk) {
                Finish({});
                return;
            }
            Get(VersionPath, [this](const std::string& version) {
                // Only an exact byte match with ReaderVersion means no update; any other text,
                // older or newer, goes on to the address.
                if (version == ReaderVersion) {
                    Finish({});
                    return;
                }
                Get(AddressPath, [this, version](const std::string& address) {
                    if (!IsDownloadAddress(address)) {
                        Finish({UpdateOutcome::Kind::Failed, "", "",
                                FailureText("读取", server_ + AddressPath, NotADownloadAddress)});
                        return;
                    }
                    Finish({UpdateOutcome::Kind::NewVersion, version, address, ""});
                });
            });
        });
    });
}

// Every reply counts for the status line; only the running check goes on.
void UpdateQuery::Head(const std::string& path, std::function<void()> then) {
    const int check = check_;
    client_.Send(HttpClient::Method::Head, path,
                 [this, check, then = std::move(then)](const HttpReply& reply) {
                     if (reply.Received())
                         lastStatus_ = reply.statusLine;
                     if (check == check_)
                         then();
                 });
}

// A GET fails without a response and with a status other than success.
void UpdateQuery::Get(const std::string& path, std::function<void(const std::string& body)> then) {
    const int check = check_;
    client_.Send(HttpClient::Method::Get, path,
                 [this, check, path, then = std::move(then)](const HttpReply& reply) {
                     if (reply.Received())
                         lastStatus_ = reply.statusLine;
                     if (check != check_)
                         return;
                     if (reply.Received() && reply.status >= 200 && reply.status < 300) {
                         then(reply.body);
                         return;
                     }
                     const std::string reason = reply.Received() ? reply.statusLine : reply.error;
                     Finish({UpdateOutcome::Kind::Failed, "", "",
                             FailureText("读取", server_ + path, reason)});
                 });
}

void UpdateQuery::Finish(UpdateOutcome outcome) {
    // Raised before done_ runs, so any reply still pending for this check stops at its check
    // comparison.
    ++check_; // nothing more of this check counts
    if (done_)
        done_(outcome);
}

} // namespace pageloom
