/*
 * Takes a chosen server through socket connection, login ticket and authentication, one step at a
 * time. The current step is the shared state: each event or reply handler first checks that its
 * own step is running and otherwise does nothing. Choosing a server writes its data into the
 * global game state and builds the ticket address before connecting, because the later steps read
 * both. Failures go through one function that returns the manager to idle before telling the
 * owner. The free functions hold the rules for statuses, replies and addresses.
 */
#include "src/app/manager/login_manager.h"

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/file_writer.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/manager/platform_center.h"
#include "src/app/bus/event_records.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"
#include "src/config.h"

namespace app {

using plat::Value;

LoginSettings& loginSettings() {
    static LoginSettings settings;
    return settings;
}

namespace {

// The origin ("http://host:port") of an address.
std::string originOf(const std::string& url) {
    size_t scheme = url.find("://");
    size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

// The desktop test servers of the configuration unless a setting replaces them.
const Value& testServers() {
    const LoginSettings& s = loginSettings();
    return s.testServers.isList() && s.testServers.size() > 0 ? s.testServers : config::GAME_TEST_SERVERS;
}

// Without a configured backend the desktop build asks the one its test server names.
std::string backendUrl() {
    const LoginSettings& s = loginSettings();
    if (!s.backendUrl.empty()) return s.backendUrl;
    if (!config::LOGIN_BACKEND_URL.empty()) return config::LOGIN_BACKEND_URL;
    const Value& list = testServers();
    // at1 counts from one, so this is the first record; the size test keeps it in range.
    if (list.isList() && list.size() > 0) return originOf(list.at1(1).get("loginCallback").toString());
    return "";
}

// A setting of the manager wins over the start-up configuration.
const std::string& orConfig(const std::string& own, const std::string& configured) {
    // Returns a reference to one of its arguments, so both must outlive the use of the result.
    return own.empty() ? configured : own;
}

}  // namespace

std::string loginBackendUrl() { return backendUrl(); }

// Statuses 1 to 4 connect, while 0, 6 and 8 give an error. Others, such as 5, 7 or a status that
// is no number, give neither, and selectServer then returns without calling back.
StatusOutcome serverStatusOutcome(const Value& record) {
    auto status = record.get("status").toNumber();
    if (!status) return {};
    int s = Value(*status).asInt();
    // Refuses fractions: 2.5 differs from its integer form and so never counts as status 2.
    if (*status != s) return {};
    if (s >= 1 && s <= 4) return {true, std::nullopt};
    if (s == 0) return {false, LoginError{-1, LoginStep::MAINTENANCE}};
    if (s == 6)
        return {false, LoginError{-2, std::string(LoginStep::NOT_OPEN) + record.get("openDateTime").toString()}};
    if (s == 8) return {false, LoginError{-1, LoginStep::REGION}};
    return {};
}

std::optional<LoginError> authenticationError(const Value& result) {
    auto n = result.toNumber();
    // Server numbers saturate: a plain cast of an out-of-range double is undefined.
    int code = n ? Value(*n).asInt() : 101;
    // Compares the unconverted number, so 100.5 is refused and not taken for success. A result
    // that is no number gets code 101 and the general text.
    if (n && *n == 100) return std::nullopt;
    switch (code) {
    case 102: return LoginError{102, "验证失败 会话编号错误"};
    case 103: return LoginError{103, "验证失败 请求信息错误"};
    case 104: return LoginError{104, "验证失败 认证类型错误"};
    case 105: return LoginError{105, "验证失败 会话过期"};
    case 1: return LoginError{1, "TICKET验证错误"};
    default: return LoginError{code, "验证失败 系统错误"};
    }
}

// Checks run from the outside in: HTTP status, empty body, then the error code. Name and ticket
// are filled only on success.
TicketReply parseTicketReply(long status, const std::string& body) {
    TicketReply r;
    if (status != 200) {
        r.error = LoginError{-99, LoginStep::REQUEST_FAILED};
        return r;
    }
    if (body.empty()) {
        r.error = LoginError{-100, LoginStep::NO_RESPONSE};
        return r;
    }
    auto json = Value::fromJson(body);
    Value code = json && json->isMap() ? json->get("error_code") : Value();
    // The backend's codes are texts: a number 1 is not the success "1".
    if (code.isString() && code.asString() == "1") {
        r.username = json->get("username").toString();
        r.ticket = json->get("ticket").toString();
        // A missing field is emptied, so the text form of nil is never used as a name or ticket.
        if (json->get("username").isNil()) r.username.clear();
        if (json->get("ticket").isNil()) r.ticket.clear();
        return r;
    }
    // Only "-15" becomes a number. Other codes are passed on as received, and a body that is no
    // JSON object reports a nil code.
    if (code.isString() && code.asString() == "-15") r.error = LoginError{-15, LoginStep::NO_PERMISSION};
    else r.error = LoginError{code, LoginStep::TICKET_FAILED};
    return r;
}

Value readServerList(bool desktop, const Value& testServers) {
    auto& files = plat::FileUtils::instance();
    std::string path = files.getWritablePath() + "serverList.json";
    // Through the writer: the central login may have handed a new list to it a moment ago.
    auto& writer = plat::FileWriter::instance();
    // An existing file decides alone: if it is too large or broken the list is empty, even on the
    // desktop, and the test servers are not used.
    if (!files.getWritablePath().empty() && writer.exists(path)) {
        std::string text = writer.read(path);
        // The central login stores no larger list; a larger file would hold the frame.
        if (text.size() > PlatformCenter::kMaxLoginReplyBytes) {
            plat::log::info("serverList.json of " + std::to_string(text.size()) + " bytes refused; no servers");
            return Value::list();
        }
        auto list = Value::fromJson(text);
        if (list && list->isList()) return *list;
        plat::log::info("serverList.json is not a JSON list; no servers");
        return Value::list();
    }
    if (desktop && testServers.isList()) return testServers;
    return Value::list();
}

// The desktop sends server id 1 and the test settings; other platforms send the record's "id",
// which is a different field from the "serverId" used for lookup.
std::string buildTicketUrl(const std::string& base, const Value& record, bool desktop) {
    auto& host = hostBridge();
    const LoginSettings& s = loginSettings();
    std::string loginKey = desktop ? orConfig(s.testLoginKey, config::TEST_LOGIN_KEY) : game.loginKey.value_or("");
    Value serverId = desktop ? Value(1) : record.get("id");
    Value platformId = desktop ? Value(PLATFORM_TEST_ID) : Value(host.getPlatformId());
    std::string deviceId = desktop ? orConfig(s.testDeviceId, config::TEST_DEVICE_ID) : host.getDeviceId();
    // A side effect on the global state: the key stays set after the address is built, until a
    // successful ticket reply replaces it.
    if (desktop && game.gameKey.empty()) game.gameKey = "t1";
    std::string url = base + "/index.php/dist/api/notifyLogin";
    url += "?loginKey=" + plat::urlEncode(loginKey);
    url += "&serverId=" + plat::urlEncode(serverId.toString());
    url += "&platformid=" + plat::urlEncode(platformId.toString());
    url += "&deviceId=" + plat::urlEncode(deviceId);
    url += "&uname=" + plat::urlEncode(game.gameKey);
    // The query is already open here, so verifyLoginData can append its time stamp with "&".
    return url;
}

// The list is read once; a file stored later is seen only by a new manager.
LoginManager::LoginManager(const plat::NodePtr& owner)
    : mOwner(owner), mProxy(NetClient, owner) {
    mServers = readServerList(hostBridge().isDesktop(), testServers());
}

LoginManager::~LoginManager() {
    *mAlive = false;
    // The listeners and the watch capture a bare this, so they must end with the manager. A
    // pending ticket reply is not cancelled here; it finds mAlive expired and returns.
    finish();
}

// Both sides are compared as numbers, so a text "12" finds the id 12. Records without a numeric
// serverId are skipped.
Value LoginManager::getServerById(const Value& sid) const {
    auto want = sid.toNumber();
    if (!want || !mServers.isList()) return {};
    for (const auto& r : mServers.asList()) {
        auto id = r.get("serverId").toNumber();
        if (id && *id == *want) return r;
    }
    return {};
}

std::optional<size_t> LoginManager::getRecommendServer() const {
    std::optional<size_t> best;
    double bestId = 0;
    for (size_t i = 0; mServers.isList() && i < mServers.size(); ++i) {
        auto id = mServers[i].get("serverId").toNumber();
        if (!id) continue;
        // The first numeric id is taken whatever its size, and only a strictly greater one
        // replaces it: ids 3, 9, 9 give position 2.
        if (!best || *id > bestId) {
            best = i + 1;
            bestId = *id;
        }
    }
    return best;
}

void LoginManager::setIpAndPort(const std::string& ip, const std::string& port) {
    mHost = ip;
    mPort = port;
}

// Stops a running login and forgets the address, so doConnect reports NO_ADDRESS until a new one
// is set. Callbacks and the server list stay.
void LoginManager::destroy() {
    finish();
    mHost.clear();
    mPort.clear();
    mLoginUrl.clear();
}

void LoginManager::progress(const std::string& text) {
    if (mProgress) mProgress(1, text);
}

// Idle comes first, so that the error callback can start another login without this one tearing it
// down afterwards.
void LoginManager::fail(const LoginError& e) {
    finish();
    if (mError) mError(e.code, e.text);
}

// The manager listens only while one login runs, so a later connection (a reconnection
// in play, another manager's attempt) never restarts its steps.
void LoginManager::listen() {
    // Clearing first keeps a repeated doConnect from registering each handler twice.
    mProxy.removeAllEventListeners();
    // A module reload since the screen was built replaced the bus: listen on the new one.
    if (!mProxy.isBound())
        if (auto owner = mOwner.lock()) mProxy = EventProxy(NetClient, owner);
    mProxy.addEventListener(EVENT_CONNECT_ON, [this](const Value&) { onConnected(); });
    mProxy.addEventListener(EVENT_SOCKET_ERROR, [this](const Value&) {
        if (mStep == Step::Connecting) {
            mConnected = false;
            fail({-1, LoginStep::CONNECT_FAILED});
        }
    });
    mProxy.addTypedListener<AuthenticateRecord>([this](const AuthenticateRecord& ev) { onAuthenticate(ev.result); });
}

// May be called repeatedly; a zero mWatch means that no watch is scheduled. The socket, the
// address and mConnected are left alone.
void LoginManager::finish() {
    mStep = Step::Idle;
    mProxy.removeAllEventListeners();
    if (mWatch) {
        plat::Director::instance().getScheduler().unschedule(mWatch);
        mWatch = 0;
    }
}

void LoginManager::selectServer(const Value& serverId, ErrorFn errorFun, ProgressFn proFun, SuccessFn successFun) {
    // Callbacks from an earlier call stay in force when none is given, so a retry may pass just
    // the server id.
    if (errorFun) mError = std::move(errorFun);
    if (proFun) mProgress = std::move(proFun);
    if (successFun) mSuccess = std::move(successFun);
    Value record = getServerById(serverId);
    if (record.isNil()) return fail({-3, LoginStep::NO_SERVER});
    StatusOutcome st = serverStatusOutcome(record);
    if (st.error) return fail(*st.error);
    if (!st.connect) return;

    std::string socket = record.get("socket").toString();
    // "h:9000" splits into "h" and "9000". Without a colon the port is empty and doConnect refuses
    // the address.
    size_t colon = socket.find(':');
    std::string host = colon == std::string::npos ? socket : socket.substr(0, colon);
    std::string port = colon == std::string::npos ? "" : socket.substr(colon + 1);
    game.zoneId = record.get("serverId").toString();
    game.zoneName = record.get("name").toString();
    game.serverIP = host;
    // A port that is no number is stored as 0 here, while mPort keeps the original text.
    game.serverPort = Value(port).toNumber() ? Value(*Value(port).toNumber()).asInt() : 0;
    // Keeps an absent address apart from an empty one.
    auto optText = [](const Value& v) -> std::optional<std::string> {
        if (v.isNil()) return std::nullopt;
        return v.toString();
    };
    game.giftUrl = optText(record.get("giftUrl"));
    game.renameUrl = optText(record.get("renameUrl"));
    // The character list filter and creation read the chosen server from here.
    game.lastSvr = record;

    bool desktop = hostBridge().isDesktop();
    mLoginUrl = buildTicketUrl(backendUrl(), record, desktop);
    setIpAndPort(host, port);

    // Saved before connecting, so the choice is remembered even if the login fails.
    if (UserConfig) {
        UserConfig->setConf("LastServerId", record.get("serverId"));
        UserConfig->save();
    }
    doConnect();
}

void LoginManager::doConnect() {
    progress(LoginStep::CONNECTING);
    if (mHost.empty() || mPort.empty()) return fail({-1, LoginStep::NO_ADDRESS});
    if (!NetClient) return fail({-1, LoginStep::CONNECT_FAILED});
    // Listeners and step are set before connect, because an event raised during that call would
    // otherwise be missed or ignored.
    listen();
    mStep = Step::Connecting;
    mConnectStarted = plat::Director::instance().getClock().millis();
    NetClient->connect(Value(mHost), Value(mPort));
    // If the attempt was already settled inside connect, the step has moved on and no watch is
    // needed.
    if (mStep == Step::Connecting) watchConnect();
}

// The network client reports a failed attempt only by clearing its connect guard, so the
// manager watches for that (and for no answer in time) while it waits.
void LoginManager::watchConnect() {
    std::weak_ptr<bool> alive = mAlive;
    mWatch = plat::Director::instance().getScheduler().schedule(
        [this, alive](float) {
            if (alive.expired() || mStep != Step::Connecting) return;
            // With the owner gone the login ends without a callback.
            if (mOwner.expired()) return finish();
            double waited = plat::Director::instance().getClock().millis() - mConnectStarted;
            bool attemptOver = NetClient && !NetClient->_connected && !game.disEnterButton;
            // The clock counts milliseconds: the default of 5 seconds gives a limit of 5000. A
            // cleared guard without a connection ends the wait sooner.
            if (attemptOver || waited >= loginSettings().connectTimeoutSeconds * 1000) {
                mConnected = false;
                // Ends the client's guard so that the player may try again at once.
                if (NetClient) NetClient->disconnect(true);
                fail({-1, LoginStep::CONNECT_FAILED});
            }
        },
        0);
}

void LoginManager::onConnected() {
    if (mStep != Step::Connecting) return;
    // The time limit covers connecting only, so the watch goes before the ticket step.
    if (mWatch) {
        plat::Director::instance().getScheduler().unschedule(mWatch);
        mWatch = 0;
    }
    mConnected = true;
    hostBridge().doSubmitExtendData(TYPE_SELECT_SERVER);
    verifyLoginData();
}

void LoginManager::verifyLoginData() {
    progress(LoginStep::FETCH_USER);
    mStep = Step::Ticket;
    auto owner = mOwner.lock();
    if (!owner) return finish();
    std::string url =
        mLoginUrl + "&tempostime=" + std::to_string(plat::Director::instance().getClock().wallSeconds());
    std::weak_ptr<bool> alive = mAlive;
    auto id = plat::HttpClient::instance().get(
        url,
        [this, alive](const plat::HttpResponse& res) {
            // A reply that comes after finish() finds another step and is dropped, as is one that
            // outlives the manager.
            if (alive.expired() || mStep != Step::Ticket) return;
            TicketReply reply = parseTicketReply(res.status, res.body);
            if (reply.error) return fail(*reply.error);
            progress(LoginStep::VERIFYING);
            game.gameKey = reply.username;
            game.gameTicket = reply.ticket;
            // Set before Authenticate is sent, since onAuthenticate ignores a result in any other
            // step.
            mStep = Step::Authenticating;
            if (NetClient) NetClient->Authenticate(101, reply.ticket, 0);
        },
        owner);
    // No id is taken as a request that did not start, so the failure is reported here.
    if (!id) fail({-99, LoginStep::REQUEST_FAILED});
}

void LoginManager::onAuthenticate(const Value& result) {
    if (mStep != Step::Authenticating) return;
    auto err = authenticationError(result);
    if (err) return fail(*err);
    // Returns to idle before the success callback, which therefore sees isBusy() false; the
    // connection stays open for play.
    finish();
    if (mSuccess) mSuccess();
}

}  // namespace app
