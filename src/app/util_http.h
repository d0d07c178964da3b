// `util.httpRequest`: an HTTP GET whose listener runs only while its owner node exists,
// and the query builder that percent-encodes every value.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/http_client.h"
#include "platform/core/node.h"

namespace app::util {

using HttpListener = std::function<void(const plat::HttpResponse&)>;

// GET with an 8 s time-out. The listener runs only while the owner exists and, when it
// was in a scene at the start, has not left it; without an owner it never runs.
plat::HttpRequestId httpRequest(const std::string& url, HttpListener listener,
                                const std::shared_ptr<plat::Node>& owner);
// "base?k1=v1&k2=v2" with keys and values percent-encoded.
std::string buildQuery(const std::string& base, const std::vector<std::pair<std::string, std::string>>& params);

}  // namespace app::util
