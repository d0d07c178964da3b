/*
 * Runs an HTTP server on its own thread and answers each request from one of three sources: a
 * scripted reply, a pack file, or a built-in default, in that order of precedence. The constructor
 * binds, starts the thread and waits until the server runs; the destructor stops it and joins.
 * Handlers run on server threads while a test calls the setters and getters, so mMutex guards the
 * replies, the pack, the recorded requests and the login data. Pacing has its own mutex, so a
 * delayed file does not block those calls.
 */
#include "tests/support/fake_login_backend.h"

#include <httplib.h>

#include <thread>

namespace testsupport {

using plat::Value;
using plat::ValueMap;

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, which percentDecode uses to reject an
// escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes %XX escapes and turns '+' into a space: "a%20b+c" becomes "a b c", as 2 * 16 + 0 is 32.
// A '%' without two hex digits after it is copied as it stands, so malformed input never fails.
std::string percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own increment passes the '%'.
                i += 2;
                continue;
            }
        }
        out += s[i] == '+' ? ' ' : s[i];
    }
    return out;
}

// Splits on '&' and '=' before decoding, so an encoded %26 or %3D stays inside its value. Order
// and duplicate keys are kept, and empty parts are dropped: "a=1&&b" gives (a, 1) and (b, "").
std::vector<std::pair<std::string, std::string>> parseQuery(const std::string& raw) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start < raw.size()) {
        size_t amp = raw.find('&', start);
        std::string part = raw.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        // Only the first '=' separates, so "k=a=b" gives the value "a=b". Without one, substr(0,
        // npos) takes the whole part as the key.
        size_t eq = part.find('=');
        if (!part.empty())
            out.emplace_back(percentDecode(part.substr(0, eq)),
                             eq == std::string::npos ? "" : percentDecode(part.substr(eq + 1)));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

}  // namespace

// The first match wins when a key repeats. A missing key and an empty value both give "".
std::string FakeLoginBackend::Request::param(const std::string& key) const {
    for (const auto& [k, v] : query)
        if (k == key) return v;
    return "";
}

FakeLoginBackend::FakeLoginBackend(int port) : mServer(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& hreq, httplib::Response& hres, const char* method) {
        Request req;
        req.method = method;
        req.path = hreq.path;
        req.body = hreq.body;
        size_t q = hreq.target.find('?');
        // Cut from the raw target, so rawQuery keeps the escapes exactly as the client sent them.
        if (q != std::string::npos) req.rawQuery = hreq.target.substr(q + 1);
        req.query = parseQuery(req.rawQuery);
        // A header sent more than once keeps only the last value iterated.
        for (const auto& [k, v] : hreq.headers) req.headers[k] = v;
        Reply reply;
        bool scripted = false;
        {
            // Recording and choosing the reply share one lock, since defaultReply reads the login
            // data and may change mGiftTakers. The block ends before packReply, which locks mMutex
            // itself and may sleep.
            std::lock_guard<std::mutex> lock(mMutex);
            mRequests.push_back(req);
            auto it = mReplies.find(req.path);
            scripted = it != mReplies.end();
            reply = scripted ? it->second : defaultReply(req);
        }
        // The default was already computed, a 404 for an unknown path; a pack file replaces it.
        if (!scripted)
            if (auto file = packReply(req.path)) reply = std::move(*file);
        hres.status = reply.status;
        hres.set_content(reply.body, "application/json; charset=utf-8");
    };
    mServer->Get(".*", [handle](const httplib::Request& q, httplib::Response& r) { handle(q, r, "GET"); });
    mServer->Post(".*", [handle](const httplib::Request& q, httplib::Response& r) { handle(q, r, "POST"); });
    // One request per connection, so stopping never waits for an idle keep-alive.
    mServer->set_keep_alive_max_count(1);
    // Address reuse only: with port reuse a second server would share a port in use.
    mServer->set_socket_options([](auto sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
    });
    // A failed bind leaves mPort at -1, so port() tells the caller that nothing listens and no
    // thread is started.
    if (port == 0) mPort = mServer->bind_to_any_port("127.0.0.1");
    else mPort = mServer->bind_to_port("127.0.0.1", port) ? port : -1;
    if (mPort <= 0) return;
    mThread = std::thread([this] {
        mServer->listen_after_bind();
        // Set once listening returns for whatever reason, so the constructor's wait below also
        // ends when the server never gets to run.
        mListenEnded = true;
    });
    // A stop before the server runs is ignored by the server, and the join would then
    // wait for ever: let the server start first (or fail) before anyone may stop it.
    while (!mServer->is_running() && !mListenEnded) std::this_thread::yield();
}

FakeLoginBackend::~FakeLoginBackend() {
    // Stop must come before the join, as the thread returns only when listening ends. After a
    // failed bind there is no thread to join.
    mServer->stop();
    if (mThread.joinable()) mThread.join();
}

std::string FakeLoginBackend::baseUrl() const { return "http://127.0.0.1:" + std::to_string(mPort); }

void FakeLoginBackend::setPack(Pack pack) {
    std::lock_guard<std::mutex> lock(mMutex);
    mPack = std::move(pack);
}

// Gives nullopt when no pack is set, the path lies outside the prefix or the file is unknown; the
// caller then keeps its default reply.
std::optional<FakeLoginBackend::Reply> FakeLoginBackend::packReply(const std::string& path) {
    double pace = 0;
    Reply reply;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // An empty prefix switches the pack off instead of matching every path.
        if (mPack.prefix.empty() || path.compare(0, mPack.prefix.size(), mPack.prefix) != 0) return std::nullopt;
        auto file = mPack.files.find(percentDecode(path.substr(mPack.prefix.size())));
        if (file == mPack.files.end()) return std::nullopt;
        // Erasing the entry is what makes the failure happen once: the next request for the file
        // finds nothing to erase and is served. The 503 returns before the pacing.
        if (mPack.failOnce.erase(file->first)) return Reply{503, "busy"};
        reply.body = file->second;
        pace = mPack.paceSeconds;
    }
    if (pace > 0) {
        // The test server's own pacing, on its server thread, so a viewer sees the
        // files arrive one by one.
        std::lock_guard<std::mutex> lock(mPaceMutex);
        // With a pace of 0.5 and a last file at 10.0, requests at 10.1 and 10.2 are answered at
        // about 10.5 and 11.0, because the second waits for mPaceMutex. The cast is needed as
        // fractional seconds do not convert implicitly to clock ticks.
        const auto due = mLastServed + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                           std::chrono::duration<double>(pace));
        std::this_thread::sleep_until(due);
        mLastServed = std::chrono::steady_clock::now();
    }
    return reply;
}

// Applies from the next request on, for GET and POST alike. The path is matched whole and without
// its query.
void FakeLoginBackend::setReply(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mMutex);
    mReplies[path] = std::move(reply);
}

// The path falls back to the pack or the default; clearing one that was never scripted does
// nothing.
void FakeLoginBackend::clearReply(const std::string& path) {
    std::lock_guard<std::mutex> lock(mMutex);
    mReplies.erase(path);
}

void FakeLoginBackend::setAnnc(std::string annc) {
    std::lock_guard<std::mutex> lock(mMutex);
    mAnnc = std::move(annc);
}

void FakeLoginBackend::setServers(Value servers) {
    std::lock_guard<std::mutex> lock(mMutex);
    mServers = std::move(servers);
}

void FakeLoginBackend::setPlayer(std::string loginKey, std::string accountId) {
    std::lock_guard<std::mutex> lock(mMutex);
    mLoginKey = std::move(loginKey);
    mAccountId = std::move(accountId);
}

// Takes no lock, because defaultReply calls it with mMutex held and a std::mutex cannot be locked
// twice by one thread.
std::string FakeLoginBackend::loginReplyBody() const {
    Value data(ValueMap{{"anncInfo", Value(ValueMap{{"annc", mAnnc}})},
                        {"serverInfo", Value(ValueMap{{"servers", mServers}})},
                        {"player", Value(ValueMap{{"loginKey", mLoginKey}, {"accountId", mAccountId}})}});
    return Value(ValueMap{{"code", 0}, {"message", "ok"}, {"data", data}}).toJson();
}

Value FakeLoginBackend::serverRecord(int serverId, const std::string& name, const std::string& gameHost,
                                     int gamePort, int status) const {
    return Value(ValueMap{
        {"id", 888},
        {"serverId", serverId},
        {"name", name},
        {"serial", serverId},
        {"sequence", 1},
        {"socket", gameHost + ":" + std::to_string(gamePort)},
        {"loginCallback", url(kLoginCallbackPath)},
        {"renameUrl", url(kRenamePath)},
        {"giftUrl", url(kGiftPath)},
        {"status", status},
        {"isNew", 2},
        {"isHot", 1},
        {"openDateTime", "2018-01-26 11:00:00"},
        {"checkDate", 1},
    });
}

// Runs under mMutex through defaultReply, since it changes mGiftTakers. Every outcome has status
// 200; the body tells them apart.
FakeLoginBackend::Reply FakeLoginBackend::giftReply(const Request& req) {
    const std::string code = req.param("code");
    if (code == kGiftPage)
        return {200, "<html><head><title>502 Bad Gateway</title></head><body><center><h1>502 Bad Gateway</h1>"
                     "</center><hr><center>nginx</center></body></html>"};
    if (code != kGiftCode) return {200, R"({"code":2,"message":"礼包码无效"})"};
    // Once per role: the roles that redeemed it, forgotten as a whole past a cap.
    if (mGiftTakers.size() >= 10000) mGiftTakers.clear();
    // The insert both tests and records: the first request for "1/42/Bob" inserts and succeeds,
    // the second finds the key and gets code 1. A different serverId, roleId or chrname counts as
    // another role.
    if (!mGiftTakers.insert(req.param("serverId") + "/" + req.param("roleId") + "/" + req.param("chrname")).second)
        return {200, R"({"code":1,"message":"该礼包码已使用"})"};
    return {200, R"({"code":0,"message":"ok"})"};
}

// Chooses by exact path and ignores the method, so a GET and a POST get the same answer.
FakeLoginBackend::Reply FakeLoginBackend::defaultReply(const Request& req) {
    if (req.path == kTicketPath) {
        std::string uname = req.param("uname");
        return {200, Value(ValueMap{{"error_code", "1"}, {"username", uname}, {"ticket", "ticket-" + uname}}).toJson()};
    }
    if (req.path == kLoginPath) return {200, loginReplyBody()};
    if (req.path == kOrderPath) return {200, R"({"code":0,"message":"ok"})"};
    if (req.path == kRenamePath) return {200, R"({"status":"1","desc":"改名成功"})"};
    if (req.path == kGiftPath) return giftReply(req);
    if (req.path == kNoticePath) return {200, R"({"title":"notice","content":"hello"})"};
    return {404, ""};
}

// Returns copies, so the caller can read them while the server goes on recording. An empty path
// selects all requests.
std::vector<FakeLoginBackend::Request> FakeLoginBackend::requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mMutex);
    if (path.empty()) return mRequests;
    std::vector<Request> out;
    for (const auto& r : mRequests)
        if (r.path == path) out.push_back(r);
    return out;
}

// Forgets only the record; scripted replies and redeemed gift codes stay.
void FakeLoginBackend::clearRequests() {
    std::lock_guard<std::mutex> lock(mMutex);
    mRequests.clear();
}

}  // namespace testsupport
