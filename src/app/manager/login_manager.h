// The login manager: reads the server list and takes one chosen server from the socket
// connection through the login ticket to authentication, reporting progress and
// failures to its owner with fixed codes and texts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "src/app/bus/event_bus.h"

namespace app {

// Settings of the login road (no built-in addresses); an empty one falls back to the
// start-up configuration (config::LOGIN_BACKEND_URL, TEST_LOGIN_KEY, TEST_DEVICE_ID).
struct LoginSettings {
    // Login backend base address without the trailing "/"; empty: the origin of the
    // first desktop test server's login address.
    std::string backendUrl;
    std::string testLoginKey;  // desktop: sent as loginKey
    std::string testDeviceId;  // desktop: sent as deviceId
    plat::Value testServers = plat::Value::list();  // empty: config GAME_TEST_SERVERS
    double connectTimeoutSeconds = 5;  // no answer from the socket in this time is a failure
};
LoginSettings& loginSettings();
// The login backend's base address the desktop build asks (the settings', else the
// configured one, else the origin of its first test server's login address).
std::string loginBackendUrl();

// Progress and error texts of the login road (codes beside them in the manager).
namespace LoginStep {
inline constexpr const char* CONNECTING = "连接服务器...";
inline constexpr const char* FETCH_USER = "获取用户...";
inline constexpr const char* VERIFYING = "验证身份...";
inline constexpr const char* NO_SERVER = "未找到该服信息,请重新选服";
inline constexpr const char* MAINTENANCE = "服务器维护中,请稍后进入";
inline constexpr const char* NOT_OPEN = "尚未到开区时间,请稍后进入。开服时间为: ";
inline constexpr const char* REGION = "请选择您所在大区,进行玩耍！";
inline constexpr const char* NO_ADDRESS = "无法连接服务器";
inline constexpr const char* CONNECT_FAILED = "连接服务器失败,请检查您的网络状态";
inline constexpr const char* NO_RESPONSE = "服务器无响应";
inline constexpr const char* REQUEST_FAILED = "连接失败";
inline constexpr const char* NO_PERMISSION = "没有进入改区服的权限,请联系我们添加白名单";
inline constexpr const char* TICKET_FAILED = "登录验证失败";
}  // namespace LoginStep

// A failure report: the code is a number, or the backend's own error code (text).
struct LoginError {
    plat::Value code;
    std::string text;
};

// What choosing a record of this status does.
struct StatusOutcome {
    bool connect = false;
    std::optional<LoginError> error;  // neither: nothing happens
};
StatusOutcome serverStatusOutcome(const plat::Value& record);

// The authentication result: nothing for 100, the error otherwise.
std::optional<LoginError> authenticationError(const plat::Value& result);

// The login ticket reply.
struct TicketReply {
    std::optional<LoginError> error;
    std::string username, ticket;
};
TicketReply parseTicketReply(long status, const std::string& body);

// The list in "serverList.json" of the writable folder; the test list on the desktop when
// the file is missing; empty otherwise and for a file that is not a JSON list.
plat::Value readServerList(bool desktop, const plat::Value& testServers);

class LoginManager {
public:
    using ErrorFn = std::function<void(const plat::Value& code, const std::string& text)>;
    using ProgressFn = std::function<void(int code, const std::string& text)>;
    using SuccessFn = std::function<void()>;

    // Subscriptions and replies belong to `owner`: they end when it leaves the scene.
    explicit LoginManager(const plat::NodePtr& owner);
    ~LoginManager();
    LoginManager(const LoginManager&) = delete;
    LoginManager& operator=(const LoginManager&) = delete;

    const plat::Value& getServers() const { return mServers; }
    // First record whose serverId reads as the same number as `sid`; nil when none.
    plat::Value getServerById(const plat::Value& sid) const;
    // 1-based position of the greatest serverId (first of equals); nothing when empty.
    std::optional<size_t> getRecommendServer() const;

    // Runs the login steps for one server. A callback is replaced only when given.
    void selectServer(const plat::Value& serverId, ErrorFn errorFun = {}, ProgressFn proFun = {},
                      SuccessFn successFun = {});
    void doConnect();
    void verifyLoginData();
    bool getConnecteState() const { return mConnected; }
    void setIpAndPort(const std::string& ip, const std::string& port);
    void setLoginUrl(const std::string& url) { mLoginUrl = url; }
    void destroy();
    // True from the connect step until authentication answers or a step fails.
    bool isBusy() const { return mStep != Step::Idle; }

private:
    enum class Step { Idle, Connecting, Ticket, Authenticating };
    void listen();
    void finish();
    void fail(const LoginError& e);
    void progress(const std::string& text);
    void onConnected();
    void onAuthenticate(const plat::Value& result);
    void watchConnect();

    plat::NodeRef mOwner;
    EventProxy mProxy;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    ErrorFn mError;
    ProgressFn mProgress;
    SuccessFn mSuccess;
    std::string mHost, mPort, mLoginUrl;
    bool mConnected = false;
    Step mStep = Step::Idle;
    uint64_t mWatch = 0;
    double mConnectStarted = 0;
    plat::Value mServers;
};

// The ticket request address without its time stamp (percent-encoded values).
std::string buildTicketUrl(const std::string& base, const plat::Value& record, bool desktop);

}  // namespace app
