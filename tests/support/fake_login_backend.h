// A login backend on loopback HTTP for tests and the local test server: the ticket
// script, the central login and order posts, rename, gift code and notice. Replies are
// scripted per path; every request is recorded with its query in the order sent.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/value.h"

namespace httplib {
class Server;
}

namespace testsupport {

class FakeLoginBackend {
public:
    static constexpr const char* kTicketPath = "/index.php/dist/api/notifyLogin";
    static constexpr const char* kLoginPath = "/center/login";
    static constexpr const char* kOrderPath = "/center/order";
    static constexpr const char* kRenamePath = "/app/rename.php";
    static constexpr const char* kGiftPath = "/app/actgift.php";
    static constexpr const char* kNoticePath = "/app/notice.php";
    static constexpr const char* kLoginCallbackPath = "/hvlogin.php";
    // Gift codes: this one succeeds once per role (then "该礼包码已使用"), this one answers
    // a web server's error page; any other is "礼包码无效".
    static constexpr const char* kGiftCode = "VIP888";
    static constexpr const char* kGiftPage = "HTML";

    struct Reply {
        int status = 200;
        std::string body;
    };
    struct Request {
        std::string method, path, body;
        std::vector<std::pair<std::string, std::string>> query;  // decoded, in order sent
        std::string rawQuery;
        std::map<std::string, std::string> headers;
        std::string param(const std::string& key) const;
    };

    // Listens on 127.0.0.1 at `port` (0: any free port).
    explicit FakeLoginBackend(int port = 0);
    ~FakeLoginBackend();
    FakeLoginBackend(const FakeLoginBackend&) = delete;
    FakeLoginBackend& operator=(const FakeLoginBackend&) = delete;

    int port() const { return mPort; }
    std::string baseUrl() const;
    std::string url(const std::string& path) const { return baseUrl() + path; }

    // Files served below a path prefix (a resource pack): GET prefix + file path answers
    // the file's bytes, at most one file every `paceSeconds` (0: at once, as tests want);
    // each path of `failOnce` answers 503 the first time. A scripted reply (setReply) of
    // the same path wins.
    struct Pack {
        std::string prefix;
        std::map<std::string, std::string> files;
        double paceSeconds = 0;
        std::set<std::string> failOnce{};
    };
    void setPack(Pack pack);

    // A fixed reply for a path, instead of the default behaviour.
    void setReply(const std::string& path, Reply reply);
    void clearReply(const std::string& path);

    // Data of the default replies.
    // Ticket: error_code "1", username = the request's uname, ticket "ticket-" + uname.
    // Central login: code 0 with the announcements, the servers and the player below.
    void setAnnc(std::string annc);
    void setServers(plat::Value servers);
    void setPlayer(std::string loginKey, std::string accountId);
    // The central login reply body the defaults give.
    std::string loginReplyBody() const;

    // A server record of this backend for a game server at host:port.
    plat::Value serverRecord(int serverId, const std::string& name, const std::string& gameHost, int gamePort,
                             int status = 1) const;

    std::vector<Request> requests(const std::string& path = "") const;
    size_t requestCount(const std::string& path) const { return requests(path).size(); }
    void clearRequests();

private:
    Reply defaultReply(const Request& req);  // under mMutex
    Reply giftReply(const Request& req);
    // The pack's answer for a path, or nullopt when it is not one of its files.
    std::optional<Reply> packReply(const std::string& path);

    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
    std::atomic<bool> mListenEnded{false};
    int mPort = 0;
    mutable std::mutex mMutex;
    std::map<std::string, Reply> mReplies;
    Pack mPack;
    std::mutex mPaceMutex;  // one paced file at a time
    std::chrono::steady_clock::time_point mLastServed;
    std::vector<Request> mRequests;
    std::set<std::string> mGiftTakers;
    std::string mAnnc, mLoginKey = "acc1|key", mAccountId = "10001";
    plat::Value mServers = plat::Value::list();
};

}  // namespace testsupport
