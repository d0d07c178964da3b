#include "platform/core/http_client.h"


#include <exception>

#include "platform/core/curl_library.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

namespace plat {

namespace {
const CurlApi* gCurl = nullptr;  // set by the client's constructor; used only once mMulti exists
}  // namespace

struct HttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string reply;
    bool overflow = false;
    bool done = false;
    Callback callback;
    std::weak_ptr<Node> guard;
    bool guarded = false;
    double startMillis = 0;
    double timeoutMillis = 0;
};

namespace {

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<std::string*>(user);
    size_t n = size * count;
    if (t->size() + n > HttpClient::kMaxReplyBytes) return 0;  // aborts the transfer
    t->append(data, n);
    return n;
}

double frameMillis() { return Director::instance().getClock().millis(); }

}  // namespace

HttpClient& HttpClient::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static HttpClient& c = *new HttpClient;
    return c;
}

HttpClient::HttpClient() {
    gCurl = curlApi();
    if (!gCurl) return;  // every request then fails at once
    gCurl->global_init(CURL_GLOBAL_DEFAULT);
    mMulti = gCurl->multi_init();
}

HttpClient::~HttpClient() {
    cancelAll();
    if (mMulti) gCurl->multi_cleanup(static_cast<CURLM*>(mMulti));
}

void HttpClient::ensureFrameHook() {
    auto& director = Director::instance();
    if (mHookId && director.hasFrameHook(mHookId)) return;
    mHookId = director.addFrameHook(FramePhase::Http, [](float) { HttpClient::instance().poll(); });
}

HttpRequestId HttpClient::send(HttpRequest request, Callback callback, const std::shared_ptr<Node>& guard) {
    if (!mMulti || request.url.empty()) return 0;
    CURL* easy = gCurl->easy_init();
    if (!easy) return 0;
    auto t = std::make_unique<Transfer>();
    t->id = mNextId++;
    t->easy = easy;
    t->url = request.url;
    t->callback = std::move(callback);
    t->guard = guard;
    t->guarded = guard != nullptr;
    t->startMillis = frameMillis();
    double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : 10;
    t->timeoutMillis = timeout * 1000.0;

    gCurl->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Addresses come from server lists and replies: only HTTP(S), never local files.
#if LIBCURL_VERSION_NUM >= 0x075500
    gCurl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    gCurl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    gCurl->easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    gCurl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    gCurl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    gCurl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    gCurl->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    gCurl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Real-time backstop for a frame loop that is not running.
    gCurl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t->timeoutMillis));
    gCurl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, onData);
    gCurl->easy_setopt(easy, CURLOPT_WRITEDATA, &t->reply);
    gCurl->easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    for (auto& [name, value] : request.headers)
        t->headers = gCurl->slist_append(t->headers, (name + ": " + value).c_str());
    if (t->headers) gCurl->easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    if (request.method == HttpRequest::Method::Post) {
        gCurl->easy_setopt(easy, CURLOPT_POST, 1L);
        gCurl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        gCurl->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    if (gCurl->multi_add_handle(static_cast<CURLM*>(mMulti), easy) != CURLM_OK) {
        release(*t);
        return 0;
    }
    HttpRequestId id = t->id;
    mTransfers.emplace(id, std::move(t));
    ensureFrameHook();
    return id;
}

HttpRequestId HttpClient::get(const std::string& url, Callback callback, const std::shared_ptr<Node>& guard,
                              double timeoutSeconds) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeoutSeconds;
    return send(std::move(r), std::move(callback), guard);
}

HttpRequestId HttpClient::post(const std::string& url, std::string body, Callback callback,
                               const std::shared_ptr<Node>& guard, double timeoutSeconds) {
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = url;
    r.body = std::move(body);
    r.timeoutSeconds = timeoutSeconds;
    return send(std::move(r), std::move(callback), guard);
}

void HttpClient::release(Transfer& t) {
    if (t.easy) {
        gCurl->multi_remove_handle(static_cast<CURLM*>(mMulti), t.easy);
        gCurl->easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headers) {
        gCurl->slist_free_all(t.headers);
        t.headers = nullptr;
    }
}

void HttpClient::cancel(HttpRequestId id) {
    auto it = mTransfers.find(id);
    if (it == mTransfers.end()) return;
    release(*it->second);
    mTransfers.erase(it);
}

void HttpClient::cancelAll() {
    for (auto& [id, t] : mTransfers) release(*t);
    mTransfers.clear();
}

void HttpClient::poll() {
    if (!mMulti || mTransfers.empty()) return;
    int running = 0;
    gCurl->multi_perform(static_cast<CURLM*>(mMulti), &running);

    std::vector<std::pair<HttpRequestId, HttpResponse>> finished;
    int left = 0;
    while (CURLMsg* msg = gCurl->multi_info_read(static_cast<CURLM*>(mMulti), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        gCurl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t || t->done) continue;
        t->done = true;
        HttpResponse r;
        CURLcode result = msg->data.result;
        gCurl->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (result == CURLE_OK) {
            r.body = std::move(t->reply);
            r.succeed = r.status >= 200 && r.status < 300;
            if (!r.succeed) r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
            r.error = result == CURLE_WRITE_ERROR ? "reply too large" : gCurl->easy_strerror(result);
        }
        finished.emplace_back(t->id, std::move(r));
    }
    double now = frameMillis();
    for (auto& [id, t] : mTransfers) {
        if (t->done || now - t->startMillis < t->timeoutMillis) continue;
        t->done = true;
        HttpResponse r;
        r.timedOut = true;
        r.error = "timed out";
        finished.emplace_back(id, std::move(r));
    }
    for (auto& [id, response] : finished) {
        auto it = mTransfers.find(id);
        if (it == mTransfers.end()) continue;  // cancelled by an earlier callback
        std::unique_ptr<Transfer> t = std::move(it->second);
        mTransfers.erase(it);
        release(*t);
        finish(*t, std::move(response));
    }
}

void HttpClient::finish(Transfer& t, HttpResponse response) {
    if (!response.succeed) log::debug("HTTP " + t.url + ": " + response.error);
    if (t.guarded && t.guard.expired()) {
        log::debug("HTTP reply dropped, its node is gone: " + t.url, 2);
        return;
    }
    if (!t.callback) return;
    try {
        t.callback(response);
    } catch (const std::exception& e) {
        log::reportError(e.what(), "HTTP callback for " + t.url);
    }
}

std::string urlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace plat
