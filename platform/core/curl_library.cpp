/*
 * Opens the curl shared library at run time and fills a table of its functions, once per process.
 * The first symbol that fails to resolve ends the loading, and its reason waits in gWhyMissing for
 * curlApi to hand out.
 */
#include "platform/core/curl_library.h"

#include <dlfcn.h>

#include <string>


namespace plat {

namespace {

constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl.so"};

std::string gWhyMissing;

// F is deduced from the table field, so the untyped symbol address is cast to the type curl's
// header declares for that function.
template <typename F>
bool resolve(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) gWhyMissing = std::string("the transfer library lacks ") + name;
    return out != nullptr;
}

bool load(CurlApi& api) {
    void* library = nullptr;
    for (const char* name : kLibraryNames)
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!library) {
        // dlerror describes the latest failure, so the reason given is that of the last name
        // tried.
        gWhyMissing = std::string("no transfer library: ") + dlerror();
        return false;
    }
    // Never closed: the client that uses it is never destroyed.
    return resolve(library, "curl_global_init", api.global_init) &&
           resolve(library, "curl_multi_init", api.multi_init) &&
           resolve(library, "curl_multi_cleanup", api.multi_cleanup) &&
           resolve(library, "curl_multi_add_handle", api.multi_add_handle) &&
           resolve(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
           resolve(library, "curl_multi_perform", api.multi_perform) &&
           resolve(library, "curl_multi_info_read", api.multi_info_read) &&
           resolve(library, "curl_easy_init", api.easy_init) && resolve(library, "curl_easy_cleanup", api.easy_cleanup) &&
           resolve(library, "curl_easy_setopt", api.easy_setopt) &&
           resolve(library, "curl_easy_getinfo", api.easy_getinfo) &&
           resolve(library, "curl_easy_strerror", api.easy_strerror) &&
           resolve(library, "curl_slist_append", api.slist_append) &&
           resolve(library, "curl_slist_free_all", api.slist_free_all);
}

}  // namespace

const CurlApi* curlApi(std::string* whyMissing) {
    static CurlApi api;
    // Static initialisation runs load once even if threads arrive together; the others wait for
    // it. A failure is kept too, so it is not tried again.
    static const bool loaded = load(api);
    if (!loaded && whyMissing) *whyMissing = gWhyMissing;
    return loaded ? &api : nullptr;
}

}  // namespace plat
