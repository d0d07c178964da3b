// Asynchronous HTTP GET and POST. Transfers run in the background and complete on the
// frame loop, in its HTTP phase; a reply whose guard node is gone is dropped.
// The transfer library loads on a thread of its own, so the first request never holds
// the frame; requests made meanwhile start once it is in.
// The time-out is counted on the frame clock unless another is set (and, as a backstop,
// in real time).
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class Node;
struct CurlApi;

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 10;
};

struct HttpResponse {
    bool succeed = false;  // a reply with a 2xx status arrived
    long status = 0;       // HTTP status; 0 when no reply arrived
    bool timedOut = false;
    std::string body;
    std::string error;  // why it failed, "" on success
};

using HttpRequestId = uint64_t;

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    // Replies above this size are refused as errors.
    static constexpr size_t kMaxReplyBytes = 16 * 1024 * 1024;

    // Loads the transfer library; null, with the reason, when it cannot.
    using LibraryLoader = std::function<const CurlApi*(std::string* whyMissing)>;

    static HttpClient& instance();
    // A client of its own with its own loader (tests); it polls in the frame loop like
    // the shared one, until it is destroyed.
    explicit HttpClient(LibraryLoader loader);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The clock time-outs count, in milliseconds; the frame clock when none is set.
    // The desktop sets real time: its unpaced frames run faster than the time they stand
    // for, and a server's answer takes real time.
    void setTimeoutClock(std::function<double()> millis) { mTimeoutClock = std::move(millis); }

    // Starts a request. With a guard node the callback runs only while it exists.
    // Answers 0 (and calls back nothing) when the request cannot start; a request made
    // while the library loads is answered with an error when it turns out missing.
    HttpRequestId send(HttpRequest request, Callback callback, const std::shared_ptr<Node>& guard = nullptr);
    HttpRequestId get(const std::string& url, Callback callback, const std::shared_ptr<Node>& guard = nullptr,
                      double timeoutSeconds = 10);
    HttpRequestId post(const std::string& url, std::string body, Callback callback,
                       const std::shared_ptr<Node>& guard = nullptr, double timeoutSeconds = 10);

    // Drops a request without calling back.
    void cancel(HttpRequestId id);
    void cancelAll();
    size_t pendingCount() const { return mTransfers.size(); }

    // Moves the transfers on and delivers finished ones (the frame hook calls it).
    void poll();

private:
    struct Transfer;
    enum class Library { Loading, Ready, Missing };
    void ensureFrameHook();
    // Takes the loaded library once the loader is done, then starts the waiting requests
    // (or fails them when it is missing).
    void settleLibrary();
    bool start(Transfer& t);
    void finish(Transfer& t, HttpResponse response);
    void release(Transfer& t);
    void deliver(std::vector<std::pair<HttpRequestId, HttpResponse>>& finished);
    double timeoutMillis() const;

    std::string mWhyMissing;  // written by the loader; read once its future is ready
    std::future<const CurlApi*> mLoading;  // declared after what its loader writes
    Library mLibrary = Library::Loading;
    const CurlApi* mCurl = nullptr;
    std::function<double()> mTimeoutClock;
    void* mMulti = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> mTransfers;
    HttpRequestId mNextId = 1;
    int mHookId = 0;
};

// Percent-encodes a query value: RFC 3986 unreserved characters stay, every other
// byte becomes %XX.
std::string urlEncode(std::string_view text);

}  // namespace plat
