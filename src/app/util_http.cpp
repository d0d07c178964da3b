#include "src/app/util_http.h"

namespace app::util {

plat::HttpRequestId httpRequest(const std::string& url, HttpListener listener,
                                const std::shared_ptr<plat::Node>& owner) {
    if (!owner || !listener) return 0;
    plat::NodeRef ref = owner->ref();
    return plat::HttpClient::instance().get(
        url,
        [ref, listener](const plat::HttpResponse& r) {
            if (plat::isObjectExist(ref)) listener(r);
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
