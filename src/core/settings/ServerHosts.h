// The servers the programs talk to, one value each in the settings file under
// "Software\Yarrow\PageLoom\Servers": the bookstore's pages ("Store"), the update check
// ("Update"), the product's web site ("WebSite"), its forum ("Forum") and its makers' studio
// ("Studio"), each an address "http://host[:port]"
// (a trailing "/" is dropped). A missing or empty value reads as the default below, addresses
// of the reserved ".example" domain that reach no server until one is set.
#pragma once

#include "core/settings/Registry.h"

#include <string>

namespace pageloom {

inline constexpr char ServersKey[] = "Software\\Yarrow\\PageLoom\\Servers";
inline constexpr char DefaultStoreServer[] = "http://store.pageloom.example";
inline constexpr char DefaultUpdateServer[] = "http://update.pageloom.example";
inline constexpr char DefaultWebSite[] = "http://www.pageloom.example";
inline constexpr char DefaultForum[] = "http://forum.pageloom.example";
inline constexpr char DefaultStudio[] = "http://studio.pageloom.example";

struct ServerHosts {
    std::string store;
    std::string update;
    std::string webSite;
    std::string forum;
    std::string studio;
};

ServerHosts ReadServerHosts(Registry& reg);

} // namespace pageloom
