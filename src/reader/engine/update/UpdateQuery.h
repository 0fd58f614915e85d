// Asking the update server whether a newer reader exists: HEAD "/lanternread/ver.htm" and
// "/lanternread/add.htm"; when both answer "HTTP/1.1 200 OK", GET the version and, when it is
// not this release's, GET the download address.
#pragma once

#include "core/ports/HttpClient.h"

#include <cstddef>
#include <functional>
#include <string>

namespace pageloom {

// This release, as the update server's version text is compared with it.
inline constexpr char ReaderVersion[] = "V2.2";

// The longest download address taken from the server, a line break at its end included.
inline constexpr std::size_t MaxUpdateAddressBytes = 2048;
// Why a download address was refused.
inline constexpr char NotADownloadAddress[] =
    "下载地址必须是一行 2 KB 以内的 http:// 或 https:// 地址";

// A download address the reader passes on: one line of at most MaxUpdateAddressBytes (a line
// break may end it), starting with "http://" or "https://" in any case and then a host (a
// letter, a digit or "["), and holding no other control character.
bool IsDownloadAddress(const std::string& address);

struct UpdateOutcome {
    enum class Kind {
        NoUpdate,   // the server is not reached, or it names this release
        NewVersion, // `version` and `address` as the server sent them
        Failed,     // a GET failed, or its address is no download address (IsDownloadAddress);
                    // `error` says which page and why (UTF-8)
    };
    Kind kind = Kind::NoUpdate;
    std::string version;
    std::string address;
    std::string error;
};

class UpdateQuery {
public:
    // `client` talks to the update server (`server` is its address, for messages); it must
    // outlive the query.
    UpdateQuery(HttpClient& client, std::string server);

    // Starts a check; `done` runs on the program's thread once it is settled. Starting again
    // while a check runs drops the running one's outcome. The status line of the last response
    // the client received is kept from check to check, as the HEAD requests are judged by it.
    void Start(std::function<void(const UpdateOutcome&)> done);

private:
    void Head(const std::string& path, std::function<void()> then);
    void Get(const std::string& path, std::function<void(const std::string& body)> then);
    void Finish(UpdateOutcome outcome);

    HttpClient& client_;
    std::string server_;
    std::string lastStatus_; // the client's last received status line
    int check_ = 0;          // the check whose replies still count
    std::function<void(const UpdateOutcome&)> done_;
};

} // namespace pageloom
