/*
 * Reads the five server addresses under ServersKey through Address, so a value that is missing,
 * empty or made only of slashes reads as its default.
 */
#include "core/settings/ServerHosts.h"

namespace pageloom {
namespace {

std::string Address(Registry& reg, const char* name, const char* def) {
    std::string value = ReadRegStr(reg, ServersKey, name, def);
    while (value.ends_with('/'))
        value.pop_back();
    return value.empty() ? def : value;
}

} // namespace

ServerHosts ReadServerHosts(Registry& reg) {
    return {Address(reg, "Store", DefaultStoreServer), Address(reg, "Update", DefaultUpdateServer),
            Address(reg, "WebSite", DefaultWebSite), Address(reg, "Forum", DefaultForum),
            Address(reg, "Studio", DefaultStudio)};
}

} // namespace pageloom
