#include "src/app/util_http.h"

namespace app::util {

plat::HttpRequestId httpRequest(const std::string& url, HttpListener listener,
                                const std::shared_ptr<plat::Node>& owner) {
    // The request goes out even without an owner (the server side still acts on it);
    // only the reply needs someone to hear it.
    if (!owner || !listener) return plat::HttpClient::instance().get(url, [](const plat::HttpResponse&) {}, nullptr, 8);
    plat::NodeRef ref = owner->ref();
    bool wasRunning = owner->isRunning();
    return plat::HttpClient::instance().get(
        url,
        [ref, listener, wasRunning](const plat::HttpResponse& r) {
            auto node = ref.lock();
            // A screen that has closed meanwhile may still be cached; it hears nothing.
            if (!node || (wasRunning && !node->isRunning())) return;
            listener(r);
        },
        owner, 8);
}

std::string buildQuery(const std::string& base, const std::vector<std::pair<std::string, std::string>>& params) {
    std::string out = base;
    char sep = base.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [k, v] : params) {
        out += sep;
        out += plat::urlEncode(k) + "=" + plat::urlEncode(v);
        sep = '&';
    }
    return out;
}

}  // namespace app::util
