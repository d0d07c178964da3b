/*
 * Runs HTTP requests on a libcurl multi handle that the frame loop drives. send() files a Transfer
 * in mTransfers, and start() gives it an easy handle once the library is in; until then it waits
 * for settleLibrary(). Each poll() moves the transfers on, gathers the finished and timed-out ones
 * and passes them to deliver(), which removes each from the table, frees its handles and calls
 * back through finish(). The table has no lock, so calls must come from one thread; the loader is
 * what runs on another.
 */
#include "platform/core/http_client.h"


#include <chrono>
#include <exception>

#include "platform/core/curl_library.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

namespace plat {

// libcurl keeps raw pointers to this object and to its reply, so it must not move while a transfer
// runs. The table therefore holds it through a unique_ptr.
struct HttpClient::Transfer {
    HttpRequestId id = 0;
    HttpRequest request;  // kept until the transfer starts
    bool started = false;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string reply;
    // Set once an outcome is gathered, so that one request is not reported both as finished and as
    // timed out.
    bool done = false;
    Callback callback;
    std::weak_ptr<Node> guard;
    // Tells a request sent without a guard from one whose guard node is gone, since the weak
    // pointer looks expired in both cases.
    bool guarded = false;
    double startMillis = 0;
    double timeoutMillis = 0;
};

namespace {

// Taking fewer bytes than offered makes libcurl end the transfer with CURLE_WRITE_ERROR, which
// poll() reports as "reply too large". The check comes before the append, so a reply of exactly
// kMaxReplyBytes still passes.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<std::string*>(user);
    size_t n = size * count;
    if (t->size() + n > HttpClient::kMaxReplyBytes) return 0;  // aborts the transfer
    t->append(data, n);
    return n;
}

double frameMillis() { return Director::instance().getClock().millis(); }

HttpResponse failure(std::string why) {
    HttpResponse r;
    r.error = std::move(why);
    return r;
}

}  // namespace

HttpClient& HttpClient::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static HttpClient& c = *new HttpClient([](std::string* why) { return curlApi(why); });
    return c;
}

HttpClient::HttpClient(LibraryLoader loader)
    : mLoading(std::async(std::launch::async, [this, loader = std::move(loader)] { return loader(&mWhyMissing); })) {}

HttpClient::~HttpClient() {
    // The easy handles must leave the multi handle before that is cleaned up.
    cancelAll();
    // The loader writes into mWhyMissing, so it has to end before the members go. The future is no
    // longer valid once settleLibrary() has taken its result.
    if (mLoading.valid()) mLoading.wait();
    if (mMulti) mCurl->multi_cleanup(static_cast<CURLM*>(mMulti));
    auto& director = Director::instance();
    // The hook captures this object and must not outlive it.
    if (mHookId && director.hasFrameHook(mHookId)) director.removeFrameHook(mHookId);
}

void HttpClient::ensureFrameHook() {
    auto& director = Director::instance();
    // An id alone does not prove that the hook is still registered, so the director is asked and a
    // dropped hook is added again.
    if (mHookId && director.hasFrameHook(mHookId)) return;
    mHookId = director.addFrameHook(FramePhase::Http, [this](float) { poll(); });
}

double HttpClient::timeoutMillis() const { return mTimeoutClock ? mTimeoutClock() : frameMillis(); }

void HttpClient::settleLibrary() {
    if (mLibrary != Library::Loading) return;
    // A wait of zero seconds merely asks whether the loader is done, without holding the frame.
    if (mLoading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    mCurl = mLoading.get();
    if (mCurl) {
        mCurl->global_init(CURL_GLOBAL_DEFAULT);
        mMulti = mCurl->multi_init();
    }
    // Covers both a library that did not load and one whose multi_init gave null, where
    // mWhyMissing may be empty.
    if (!mMulti) {
        mLibrary = Library::Missing;
        log::error("http: " + (mWhyMissing.empty() ? std::string("the transfer library does not start") : mWhyMissing) +
                   "; requests fail");
        // Failures are gathered first because deliver() erases from mTransfers and its callbacks
        // may send. The state is already Missing here, so such a send answers 0.
        std::vector<std::pair<HttpRequestId, HttpResponse>> failed;
        for (auto& [id, t] : mTransfers) failed.emplace_back(id, failure("no HTTP transfer library"));
        deliver(failed);
        return;
    }
    mLibrary = Library::Ready;
    std::vector<std::pair<HttpRequestId, HttpResponse>> failed;
    for (auto& [id, t] : mTransfers)
        if (!t->started && !start(*t)) failed.emplace_back(id, failure("the request cannot start"));
    deliver(failed);
}

HttpRequestId HttpClient::send(HttpRequest request, Callback callback, const std::shared_ptr<Node>& guard) {
    // Picks up a library that became ready since the last frame. This can run callbacks of
    // earlier, failed requests before send() returns.
    settleLibrary();
    if (mLibrary == Library::Missing || request.url.empty()) return 0;
    auto t = std::make_unique<Transfer>();
    t->id = mNextId++;
    t->url = request.url;
    t->callback = std::move(callback);
    t->guard = guard;
    t->guarded = guard != nullptr;
    // Zero or a negative time-out falls back to 10 seconds.
    double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : 10;
    t->timeoutMillis = timeout * 1000.0;
    t->request = std::move(request);
    // A request that fails here never enters the table, so its callback is never run.
    if (mLibrary == Library::Ready && !start(*t)) return 0;
    HttpRequestId id = t->id;
    mTransfers.emplace(id, std::move(t));
    ensureFrameHook();
    return id;
}

bool HttpClient::start(Transfer& t) {
    CURL* easy = mCurl->easy_init();
    if (!easy) return false;
    t.easy = easy;
    t.started = true;
    const HttpRequest& request = t.request;
    mCurl->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Addresses come from server lists and replies: only HTTP(S), never local files.
#if LIBCURL_VERSION_NUM >= 0x075500
    mCurl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    mCurl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    mCurl->easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    mCurl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    // Keeps libcurl from using signals for time-outs, which do not suit a program with several
    // threads.
    mCurl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    mCurl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    mCurl->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    mCurl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // The time-out counts from here: a request that waited for the library has not gone
    // out yet. The library's own is a real-time backstop for a frame loop that stops.
    t.startMillis = timeoutMillis();
    mCurl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t.timeoutMillis));
    mCurl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, onData);
    mCurl->easy_setopt(easy, CURLOPT_WRITEDATA, &t.reply);
    // Lets poll() get from a finished easy handle back to its Transfer.
    mCurl->easy_setopt(easy, CURLOPT_PRIVATE, &t);
    for (auto& [name, value] : request.headers)
        t.headers = mCurl->slist_append(t.headers, (name + ": " + value).c_str());
    // libcurl does not copy this list, so it has to live until the easy handle is cleaned up in
    // release().
    if (t.headers) mCurl->easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    if (request.method == HttpRequest::Method::Post) {
        mCurl->easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the body: COPYPOSTFIELDS copies that many bytes at once, and
        // without it a body would be cut at its first NUL.
        mCurl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        mCurl->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    // `request` refers to this same member, so it must not be used below; logging relies on t.url
    // instead.
    t.request = HttpRequest{};  // the library holds its own copies now
    if (mCurl->multi_add_handle(static_cast<CURLM*>(mMulti), easy) != CURLM_OK) {
        release(t);
        return false;
    }
    return true;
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

// Frees the header list after the easy handle that uses it. Does nothing for a transfer that never
// started, so it works while mCurl is still null, and clearing the pointers makes a second call
// harmless.
void HttpClient::release(Transfer& t) {
    if (t.easy) {
        mCurl->multi_remove_handle(static_cast<CURLM*>(mMulti), t.easy);
        mCurl->easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headers) {
        mCurl->slist_free_all(t.headers);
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
    // With nothing pending the library is not settled here; the next send() does that.
    if (mTransfers.empty()) return;
    settleLibrary();
    std::vector<std::pair<HttpRequestId, HttpResponse>> finished;
    if (mLibrary == Library::Ready) {
        int running = 0;
        mCurl->multi_perform(static_cast<CURLM*>(mMulti), &running);
        int left = 0;
        while (CURLMsg* msg = mCurl->multi_info_read(static_cast<CURLM*>(mMulti), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            mCurl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t || t->done) continue;
            t->done = true;
            HttpResponse r;
            CURLcode result = msg->data.result;
            mCurl->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
            if (result == CURLE_OK) {
                // An error status keeps its body too: a 404 arrives with succeed false, its page
                // in body and "HTTP status 404" as the error.
                r.body = std::move(t->reply);
                r.succeed = r.status >= 200 && r.status < 300;
                if (!r.succeed) r.error = "HTTP status " + std::to_string(r.status);
            } else {
                r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
                r.error = result == CURLE_WRITE_ERROR ? "reply too large" : mCurl->easy_strerror(result);
            }
            // Results are only gathered here, since the message does not survive the removal of
            // its handle and callbacks may change the table.
            finished.emplace_back(t->id, std::move(r));
        }
    }
    double now = timeoutMillis();
    for (auto& [id, t] : mTransfers) {
        // Waiting requests have no start time yet and are skipped. One started at 5000 with a 10
        // second limit ends at 15000, unless its reply came in this same poll, which set done
        // above.
        if (t->done || !t->started || now - t->startMillis < t->timeoutMillis) continue;
        t->done = true;
        HttpResponse r;
        r.timedOut = true;
        r.error = "timed out";
        finished.emplace_back(id, std::move(r));
    }
    deliver(finished);
}

// Each finished request leaves the table before its callback runs, which may send or
// cancel others.
void HttpClient::deliver(std::vector<std::pair<HttpRequestId, HttpResponse>>& finished) {
    for (auto& [id, response] : finished) {
        auto it = mTransfers.find(id);
        if (it == mTransfers.end()) continue;  // cancelled by an earlier callback
        // Ownership moves to this local before the erase, so the Transfer stays alive through its
        // callback even if that cancels everything.
        std::unique_ptr<Transfer> t = std::move(it->second);
        mTransfers.erase(it);
        release(*t);
        finish(*t, std::move(response));
    }
}

void HttpClient::finish(Transfer& t, HttpResponse response) {
    if (!response.succeed) log::debug("HTTP " + t.url + ": " + response.error);
    // The guard is checked right before the call, as an earlier callback of the same batch may
    // have destroyed the node.
    if (t.guarded && t.guard.expired()) {
        log::debug("HTTP reply dropped, its node is gone: " + t.url, 2);
        return;
    }
    if (!t.callback) return;
    // A standard exception stops here, so one failing callback does not keep the rest of the batch
    // from being delivered.
    try {
        t.callback(response);
    } catch (const std::exception& e) {
        log::reportError(e.what(), "HTTP callback for " + t.url);
    }
}

// Works on bytes, not characters: a UTF-8 "é" becomes "%C3%A9", and a space becomes "%20", not
// "+".
std::string urlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The bytes are taken as unsigned because a negative char would index before the start of the
    // hex table.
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
