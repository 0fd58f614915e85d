// libcurl, loaded when the first HTTP client starts rather than linked: linked, it and the TLS,
// Kerberos and LDAP libraries it links would be relocated and initialised at every start of
// every program, even one that never sends a request.
#pragma once

#include <curl/curl.h>

namespace pageloom {

// The libcurl functions the HTTP client calls, as the library exports them.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// Loads libcurl (soname libcurl.so.4) and runs curl_global_init once for the process, on the
// first call; later calls give the same answer. Null when the library, one of its functions or
// its global set-up is missing. Safe to call from any thread. The library stays loaded.
const CurlLibrary* LoadCurl();

} // namespace pageloom
