// The HTTP transfer library, loaded on the first HTTP use rather than linked: it brings
// some thirty TLS, name and compression libraries with it, which a start-up that sends
// nothing yet would load for nothing.
#pragma once

#include <curl/curl.h>

#include <string>

namespace plat {

// The library functions the HTTP client calls (names without the prefix, so that the
// library's own type-checking macros do not rewrite the calls).
struct CurlApi {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// The loaded library's functions; null when it cannot be loaded or lacks one of them,
// with the reason in `whyMissing`. Loaded once; later calls answer the same. Logs
// nothing, so that it may run on a loader thread: the caller tells the reason.
const CurlApi* curlApi(std::string* whyMissing = nullptr);

}  // namespace plat
