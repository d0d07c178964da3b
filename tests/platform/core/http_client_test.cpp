/*
 * Sends real requests through HttpClient to a small server on a loopback port and checks what the
 * callbacks receive. The server answers on its own threads while the test thread steps frames, and
 * after each frame a test looks whether its callback has filled an optional. Time-outs therefore
 * count in frames, unless a test gives the client another clock. Two tests build a client of their
 * own with a loader they control, to see what happens while the transfer library is still loading
 * or cannot be had. The last test needs no network and checks urlEncode alone.
 */
#include "platform/core/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <future>
#include <optional>
#include <thread>

#include "platform/core/curl_library.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

// A loopback server on its own thread. "/hang" holds the request until teardown.
class LoopbackServer {
public:
    LoopbackServer() {
        mServer.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            // Without an X-Token header the text still ends in the separating space, so
            // "/hello?name=x" gives "hi x ".
            res.set_content("hi " + req.get_param_value("name") + " " + req.get_header_value("X-Token"),
                            "text/plain");
        });
        mServer.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        mServer.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        mServer.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mMutex);
            // The predicate lets a request that arrives after the release pass at once, and sends
            // a spurious wake-up back to waiting.
            mReleased.wait(lock, [this] { return mRelease; });
            res.set_content("late", "text/plain");
        });
        mServer.set_keep_alive_max_count(1);  // close after each reply: a quick stop
        // Binding comes before the thread starts, so mPort is set and url() is usable as soon as
        // the constructor returns.
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
    }
    // The order matters: a handler still held in "/hang" would keep the server from finishing, and
    // join() would then wait forever. So the flag is set and the waiters woken first, then the
    // server is stopped, then its thread joined, all before the mutex and the condition variable
    // are destroyed.
    ~LoopbackServer() {
        {
            std::lock_guard lock(mMutex);
            mRelease = true;
        }
        mReleased.notify_all();
        mServer.stop();
        mThread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mReleased;
    // Guarded by mMutex; set once, by the destructor, and never cleared.
    bool mRelease = false;
};

// A port on which nothing listens.
int closedPort() {
    // The address keeps port 0, so bind lets the system pick a free port and getsockname reads
    // back which one. The socket never listens and is closed again, so a connection to that port
    // is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class Http : public test::HeadlessApp {
protected:
    // Steps frames until the reply is in; the short sleep only yields to the network.
    int stepUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        // A frame runs before the first check, so success returns 1 or more and callers test for >
        // 0. The count is also a measure of time: a result of 20 stands for 0.5 s on the frame
        // clock. -1 means that maxFrames passed without the reply.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            step(1);
            if (done()) return frame;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
    HttpClient& http() { return HttpClient::instance(); }
    // A request's time-out counts from when it goes out: after the transfer library is in.
    void waitForTheLibrary(const LoopbackServer& server) {
        // Any reply will do, since it can only come once the library is loaded. ASSERT_GT returns
        // from the function it stands in, which is why this helper is void; a failure here does
        // not by itself end the calling test.
        std::optional<HttpResponse> reply;
        http().get(server.url("/hello"), [&](const HttpResponse& r) { reply = r; }, nullptr, kGenerous);
        ASSERT_GT(stepUntil([&] { return reply.has_value(); }), 0);
    }
    // 120 s are 4800 frames of 1/40 s, more than the 4000 that stepUntil runs by default, so a
    // lost reply ends the loop before it could turn into a time-out.
    static constexpr double kGenerous = 120;  // seconds of frame time; never reached here
};

}  // namespace

TEST_F(Http, GetWithQueryAndHeaders) {
    LoopbackServer server;
    std::optional<HttpResponse> reply;
    HttpRequest req;
    // Encoding keeps the space and the '&' inside the value; a bare '&' would end the name
    // parameter and start another.
    req.url = server.url("/hello?name=" + urlEncode("张 三&x"));
    req.headers = {{"X-Token", "abc"}};
    req.timeoutSeconds = kGenerous;
    ASSERT_NE(http().send(req, [&](const HttpResponse& r) { reply = r; }), 0u);
    ASSERT_GT(stepUntil([&] { return reply.has_value(); }), 0);
    EXPECT_TRUE(reply->succeed);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "hi 张 三&x abc");
    EXPECT_EQ(http().pendingCount(), 0u);
}

TEST_F(Http, PostCarriesBodyAndHeaders) {
    LoopbackServer server;
    std::optional<HttpResponse> reply;
    HttpRequest req;
    req.method = HttpRequest::Method::Post;
    req.url = server.url("/echo");
    req.headers = {{"Content-Type", "application/json"}};
    req.body = R"({"a":1})";
    req.timeoutSeconds = kGenerous;
    http().send(req, [&](const HttpResponse& r) { reply = r; });
    ASSERT_GT(stepUntil([&] { return reply.has_value(); }), 0);
    EXPECT_TRUE(reply->succeed);
    EXPECT_EQ(reply->status, 201);
    EXPECT_EQ(reply->body, R"(application/json|{"a":1})");
}

TEST_F(Http, FailuresAreReportedAsFailures) {
    LoopbackServer server;
    log::setDebugLevel(0);
    std::optional<HttpResponse> missing, refused;
    http().get(server.url("/missing"), [&](const HttpResponse& r) { missing = r; }, nullptr, kGenerous);
    http().get("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", [&](const HttpResponse& r) { refused = r; },
               nullptr, kGenerous);
    // Both requests are under way together, and either may be answered first.
    ASSERT_GT(stepUntil([&] { return missing && refused; }), 0);
    // An HTTP error counts as a failure but keeps the server's status and body. A connection that
    // never came about has status 0 and an error text instead, and timedOut stays false, so
    // callers can tell the cases apart.
    EXPECT_FALSE(missing->succeed);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "no such page");
    EXPECT_FALSE(refused->succeed);
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->timedOut);
    EXPECT_FALSE(refused->error.empty());
    // Only HTTP(S): a file address is refused, never read.
    std::optional<HttpResponse> file;
    http().get("file:///etc/hostname", [&](const HttpResponse& r) { file = r; });
    // The refusal comes through the callback like other failures, so a caller waiting for an
    // answer is not left hanging.
    ASSERT_GT(stepUntil([&] { return file.has_value(); }), 0);
    EXPECT_FALSE(file->succeed);
    EXPECT_TRUE(file->body.empty());
    log::setDebugLevel(1);
}

TEST_F(Http, TimeOutIsCountedOnTheFrameClock) {
    LoopbackServer server;
    // With the library already in, the frames counted below are those of the time-out and not of
    // the loading.
    waitForTheLibrary(server);
    std::optional<HttpResponse> reply;
    http().get(server.url("/hang"), [&](const HttpResponse& r) { reply = r; }, nullptr, 0.5);
    int frames = stepUntil([&] { return reply.has_value(); });
    ASSERT_GT(frames, 0);
    EXPECT_GE(frames, 20);  // 0.5 s of 1/40 s frames
    EXPECT_LE(frames, 21);
    EXPECT_TRUE(reply->timedOut);
    EXPECT_FALSE(reply->succeed);
    EXPECT_EQ(http().pendingCount(), 0u);
}

// An unpaced desktop run steps frames faster than the time they stand for: its time-outs
// count the clock it is given.
TEST_F(Http, TimeOutCountsTheClockItIsGiven) {
    LoopbackServer server;
    double realMillis = 0;
    http().setTimeoutClock([&] { return realMillis; });
    std::optional<HttpResponse> reply;
    http().get(server.url("/hang"), [&](const HttpResponse& r) { reply = r; }, nullptr, 0.5);
    // Two seconds of frames and no time of the given clock.
    EXPECT_EQ(stepUntil([&] { return reply.has_value(); }, 80), -1);
    // 600 ms is past the limit of 500 ms, and the next frame alone must notice it, hence the
    // expected result of 1.
    realMillis = 600;
    ASSERT_EQ(stepUntil([&] { return reply.has_value(); }), 1);
    EXPECT_TRUE(reply->timedOut);
    // The clock reads a local by reference, so it is taken off the shared client before that local
    // goes.
    http().setTimeoutClock(nullptr);
}

// Loading the transfer library takes a frame or two; it never happens on the frame's
// thread, and a request made meanwhile goes out once it is in.
TEST_F(Http, TheLibraryLoadsOffTheFrameAndWaitingRequestsGoOut) {
    LoopbackServer server;
    std::promise<void> letLoad;
    std::shared_future<void> loadAllowed = letLoad.get_future().share();
    std::thread::id loaderThread;
    std::optional<HttpResponse> reply;
    {
        // The loader blocks until the test sets the promise. If it ran on the frame's thread,
        // step(5) would never return, because set_value() comes later on that same thread.
        HttpClient client([&](std::string* why) {
            loaderThread = std::this_thread::get_id();
            loadAllowed.wait();
            return curlApi(why);
        });
        ASSERT_NE(client.get(server.url("/hello?name=x"), [&](const HttpResponse& r) { reply = r; }, nullptr, kGenerous),
                  0u);
        step(5);
        EXPECT_FALSE(reply.has_value());
        EXPECT_EQ(client.pendingCount(), 1u);
        letLoad.set_value();
        ASSERT_GT(stepUntil([&] { return reply.has_value(); }), 0);
    }
    // Reading the id here is in order: the reply could only arrive after the loader had stored it
    // and returned.
    EXPECT_NE(loaderThread, std::this_thread::get_id());
    EXPECT_TRUE(reply->succeed);
    EXPECT_EQ(reply->body, "hi x ");
}

TEST_F(Http, AMissingLibraryFailsTheWaitingRequestsAndRefusesLaterOnes) {
    log::setDebugLevel(0);
    // A client of its own keeps the failed load away from the shared instance. The first request
    // gets an id and fails later through its callback; once the failure is known, get() answers 0
    // at once.
    HttpClient client([](std::string* why) -> const CurlApi* {
        *why = "no transfer library here";
        return nullptr;
    });
    std::optional<HttpResponse> reply;
    ASSERT_NE(client.get("http://127.0.0.1:1/x", [&](const HttpResponse& r) { reply = r; }), 0u);
    ASSERT_GT(stepUntil([&] { return reply.has_value(); }), 0);
    EXPECT_FALSE(reply->succeed);
    EXPECT_FALSE(reply->error.empty());
    EXPECT_EQ(client.get("http://127.0.0.1:1/x", [](const HttpResponse&) {}), 0u);
    log::setDebugLevel(1);
}

TEST_F(Http, ReplyForAGoneGuardIsDroppedAndCancelCallsNothing) {
    LoopbackServer server;
    int calls = 0;
    auto widget = Node::create();
    http().get(server.url("/hello"), [&](const HttpResponse&) { ++calls; }, widget, kGenerous);
    // The last strong handle goes before any frame runs, so the guard is already dead when the
    // reply comes in.
    widget.reset();
    HttpRequestId cancelled = http().get(server.url("/hello"), [&](const HttpResponse&) { ++calls; }, nullptr, kGenerous);
    http().cancel(cancelled);
    std::optional<HttpResponse> marker;
    http().get(server.url("/hello"), [&](const HttpResponse& r) { marker = r; }, nullptr, kGenerous);
    // The marker shows that the server does answer, and an empty pending list that no other reply
    // is still to come. Without both, a count of 0 might only mean that the test looked too early.
    ASSERT_GT(stepUntil([&] { return marker.has_value() && http().pendingCount() == 0; }), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(Http, TheFrameHookComesBackAfterADirectorReset) {
    LoopbackServer server;
    // The reset comes before the request, so the reply can only arrive if the client is served by
    // the director's frames again.
    director().reset();
    std::optional<HttpResponse> reply;
    http().get(server.url("/hello"), [&](const HttpResponse& r) { reply = r; }, nullptr, kGenerous);
    ASSERT_GT(stepUntil([&] { return reply.has_value(); }), 0);
    EXPECT_TRUE(reply->succeed);
}

TEST(UrlEncode, KeepsUnreservedAndEncodesEveryOtherByte) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"a+b&c=d/e?", "a%2Bb%26c%3Dd%2Fe%3F"},
        {"修", "%E4%BF%AE"},
        {"", ""},
    };
    // Encoding goes by bytes, not characters: 修 is three bytes in UTF-8 and becomes three escapes,
    // nine characters. A space becomes %20, not '+'.
    for (auto& c : cases) EXPECT_EQ(urlEncode(c.in), c.out) << c.in;
}
