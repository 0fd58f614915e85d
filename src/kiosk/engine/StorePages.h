// The store server's pages the kiosk opens: the home page and the eight categories, in the
// order of the buttons on the left (Button1..Button9).
#pragma once

#include <array>
#include <string>

namespace pageloom {

struct StorePage {
    const char* caption; // the button's text
    const char* path;    // on the store server
};

inline constexpr char StoreHomePath[] = "/V2/";

inline constexpr std::array<StorePage, 9> StorePages = {{
    {"主页", StoreHomePath},
    {"玄幻", "/V2/xh.htm"},
    {"武侠", "/V2/wx.htm"},
    {"都市", "/V2/ds.htm"},
    {"言情", "/V2/yq.htm"},
    {"穿越", "/V2/cy.htm"},
    {"网游", "/V2/wy.htm"},
    {"恐怖", "/V2/kb.htm"},
    {"科幻", "/V2/kh.htm"},
}};

// The full address of `path` on `server` ("http://host[:port]", no trailing "/").
inline std::string StoreAddress(const std::string& server, const std::string& path) {
    return server + path;
}

} // namespace pageloom
