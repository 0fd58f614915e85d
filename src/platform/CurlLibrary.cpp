/*
 * Opens libcurl at run time, fills a table with the functions the HTTP client calls, and runs its
 * global set-up. Load keeps the table only when every lookup succeeded and curl_global_init
 * returned CURLE_OK; LoadCurl caches that outcome for all callers.
 */
#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <type_traits>

namespace pageloom {
namespace {

// Each function of `curl` found in `library`, or nothing when one is missing.
std::optional<CurlLibrary> Resolve(void* library) {
    CurlLibrary curl{};
    bool complete = true;
    // Casts dlsym's result to the field's own pointer type; one null lookup leaves complete false,
    // though the remaining lookups still run.
    auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        complete = complete && function;
    };
    find(curl.global_init, "curl_global_init");
    find(curl.easy_init, "curl_easy_init");
    find(curl.easy_cleanup, "curl_easy_cleanup");
    find(curl.easy_setopt, "curl_easy_setopt");
    find(curl.easy_getinfo, "curl_easy_getinfo");
    find(curl.easy_strerror, "curl_easy_strerror");
    find(curl.multi_init, "curl_multi_init");
    find(curl.multi_cleanup, "curl_multi_cleanup");
    find(curl.multi_add_handle, "curl_multi_add_handle");
    find(curl.multi_remove_handle, "curl_multi_remove_handle");
    find(curl.multi_perform, "curl_multi_perform");
    find(curl.multi_poll, "curl_multi_poll");
    find(curl.multi_wakeup, "curl_multi_wakeup");
    find(curl.multi_info_read, "curl_multi_info_read");
    find(curl.slist_append, "curl_slist_append");
    find(curl.slist_free_all, "curl_slist_free_all");
    if (!complete)
        return std::nullopt;
    return curl;
}

std::optional<CurlLibrary> Load() {
    // RTLD_NOW binds every symbol at open, so a broken library fails here rather than at a first
    // call.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    std::optional<CurlLibrary> curl = Resolve(library);
    if (!curl || curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return std::nullopt;
    return curl;
}

} // namespace

const CurlLibrary* LoadCurl() {
    // A function-local static is initialised once even under concurrent first calls, so
    // curl_global_init runs at most once.
    static const std::optional<CurlLibrary> curl = Load();
    return curl ? &*curl : nullptr;
}

} // namespace pageloom
