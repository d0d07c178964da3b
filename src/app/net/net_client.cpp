#include "src/app/net/net_client.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/net_cc.h"
#include "protocol/message_table.h"
#include "platform/net/socket_manager.h"
#include "src/app/game.h"
#include "src/app/native_events.h"
#include "src/app/net/native_net_events.h"

namespace app {

NetClientImpl* NetClient = nullptr;

namespace {
std::unique_ptr<NetClientImpl> gInstance;
}

const std::vector<uint16_t>& forwardedWorldMessages() {
    using namespace plat::msg;
    static const std::vector<uint16_t> ids = {
        cNotifyMapEnter,     cNotifyMapMiniNpc,   cNotifyMapConn,       cNotifyHPMPChange,
        cNotifyMapOption,    cNotifyInjury,       cNotifyGuildInfo,     cNotifyForceMove,
        cNotifyCharacterLoad, cNotifyAvatarChange, cNotifyPowerChange,  cNotifyBuffChange,
        cNotifyListBuff,     cNotifyTeamInfo,
    };
    return ids;
}

namespace {
// A port from the server record (text or number); 0, which fails the attempt, for
// anything that is not a whole number in 1..65535.
int portOf(const plat::Value& port) {
    auto n = port.toNumber();
    if (!n || !(*n >= 1 && *n <= 65535) || *n != static_cast<double>(static_cast<int>(*n))) return 0;
    return static_cast<int>(*n);
}
}  // namespace

NetClientImpl* createNetClient() {
    // The module head: ask the native net client to hand the world messages on.
    for (uint16_t id : forwardedWorldMessages()) plat::NetCC::instance().setNetMsgListen(id, true);
    installNativeEventHooks();
    installNetEventHooks();
    AppBus = nullptr;
    NetClient = nullptr;
    gInstance.reset();
    gInstance = std::make_unique<NetClientImpl>();
    NetClient = gInstance.get();
    AppBus = NetClient;
    return NetClient;
}

void destroyNetClient() {
    AppBus = nullptr;
    NetClient = nullptr;
    gInstance.reset();
}

NetClientImpl::NetClientImpl() {
    init();
    registerHandlers();
}

NetClientImpl::~NetClientImpl() {
    if (!socketdelay) return;
    plat::Director::instance().getScheduler().unscheduleScriptEntry(socketdelay);
    // The guard's entry would have re-enabled the enter buttons; a reload during an
    // attempt must not leave them disabled for good.
    game.disEnterButton = false;
}

void NetClientImpl::init() {
    removeAllEventListeners();
    static_cast<NetTables&>(*this) = NetTables();
    mPingDelay = static_cast<double>(game.ClockTick);
}

void NetClientImpl::registerHandlers() {
    for (const MessageGroup* group : messageGroups()) NetFunc.addGroup(*group, isBeforeGameGroup(*group));
}

// ---- Receive and send ----

void NetClientImpl::ParseMsg(ByteArray& msg) {
    uint16_t id = static_cast<uint16_t>(msg.readUShort());
    if (msg.isShort()) {
        plat::log::debug("net: message without an id dropped");
        return;
    }
    // Any received message answers the outstanding sends.
    mPingDelay = 0;
    MsgHandler handler = NetFunc.find(id);
    if (!handler) return;
    // One line per handled message lets a tester follow a session at debug level 2.
    if (plat::log::debugLevel() >= 2) plat::log::debug("net: " + std::string(plat::messageName(id)), 2);
    {
        // A backlog of in-game messages at login answers for no game: its sends are held.
        struct Hold {
            int& count;
            bool on;
            ~Hold() { count -= on; }
        } hold{mSendsHeld, !mGameEntered && !NetFunc.sendsBeforeGame(id)};
        mSendsHeld += hold.on;
        handler(*this, msg);
    }
    if (plat::log::debugLevel() < 1) return;
    if (msg.isShort()) {
        plat::log::debug("net: short message " + std::string(plat::messageName(id)) + " dropped");
    } else if (msg.remaining() > 0) {
        plat::log::debug("net: " + std::to_string(msg.remaining()) + " bytes left after " +
                         std::string(plat::messageName(id)), 2);
    }
}

ByteArray NetClientImpl::BuildBA(uint16_t msgid) {
    ByteArray ba;
    ba.writeShort(msgid);
    return ba;
}

void NetClientImpl::sendMsg(ByteArray& msg) {
    if (mSendsHeld > 0) {
        const auto& bytes = msg.bytes();
        uint16_t id = bytes.size() >= 2 ? static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)) : 0;
        plat::log::debug("net: " + std::string(plat::messageName(id)) + " not sent: the game is not entered yet");
        return;
    }
    plat::SocketManager::instance().sendPacket(msg);
    if (mPingDelay == 0) mPingDelay = static_cast<double>(game.ClockTick);
}

// ---- Connection ----

void NetClientImpl::connect(const plat::Value& host, const plat::Value& port, int connectType) {
    if (socketdelay) return;
    if (_connected) disconnect();
    game.disEnterButton = true;
    auto& sched = plat::Director::instance().getScheduler();
    socketdelay = sched.scheduleScriptFunc(
        [this](float) {
            game.disEnterButton = false;
            plat::Director::instance().getScheduler().unscheduleScriptEntry(socketdelay);
            socketdelay = 0;
        },
        5.0f);
    int portNumber = portOf(port);
    std::weak_ptr<EventBus*> alive = aliveToken();
    plat::SocketManager::instance().startSocketAsync(host.toString(), portNumber, [this, alive, connectType](bool ok) {
        if (alive.expired()) return;  // the client was replaced meanwhile
        onConnectResult(ok, connectType);
    });
}

void NetClientImpl::onConnectResult(bool ok, int connectType) {
    _connected = ok;
    if (!ok) {
        game.disEnterButton = false;
        return;
    }
    game.initTime = plat::Director::instance().getClock().millis();
    mGameEntered = false;
    dispatchEvent(EVENT_CONNECT_ON);
    if (connectType == 1) {
        if (kuaFuInfo) KuafuAuth(*kuaFuInfo);
    } else if (connectType == 2) {
        Authenticate(103, game.gameKey, 0);
    }
}

void NetClientImpl::disconnect(bool reinit) {
    if (socketdelay) {
        plat::Director::instance().getScheduler().unscheduleScriptEntry(socketdelay);
        socketdelay = 0;
    }
    game.disEnterButton = false;
    plat::SocketManager::instance().stopSocket();
    if (!reinit) plat::NetCC::instance().reinit();
    _connected = false;
}

void NetClientImpl::onSocketError(int code) {
    _connected = false;
    dispatchEvent(EVENT_SOCKET_ERROR, {{"code", code}});
}

// ---- Local notices ----

plat::Value* NetClientImpl::alertQueue(std::string_view mtype) {
    // Gains ("right") come with most money and experience changes: looked up first.
    static const std::pair<std::string_view, plat::Value ScriptState::*> queues[] = {
        {"right", &ScriptState::m_alertListRight},
        {"alert", &ScriptState::m_alertListAlert},
        {"mid", &ScriptState::m_alertListMid},
        {"bottom", &ScriptState::m_alertListBottom},
        {"post", &ScriptState::m_alertListPost},
        {"map", &ScriptState::m_alertListMap},
        {"centerEXP", &ScriptState::m_alertListCenterEXP},
        {"centerMoney", &ScriptState::m_alertListCenterMoney},
        {"centerInnerPower", &ScriptState::m_alertListCenterInnerPower},
    };
    for (const auto& [name, field] : queues)
        if (mtype == name) return &(this->*field);
    return nullptr;
}

void NetClientImpl::alertLocalMsg(const std::string& msg, const std::string& mtype, plat::Value param,
                                  plat::Value firstInQueue) {
    std::string text = msg;
    if (auto decoded = plat::Value::fromJson(msg); decoded && (decoded->isMap() || decoded->isList())) {
        param = *decoded;
        if (decoded->isMap() && decoded->has("msg")) text = decoded->get("msg").toString();
    }
    queueAlert(std::move(text), mtype, std::move(param), firstInQueue);
}

// A notice the client writes itself is a list of segments: its JSON text is queued and the
// list itself is the param, as alertLocalMsg would decode it, without the text round trip.
void NetClientImpl::alertLocalLine(const plat::Value& line, const std::string& mtype) {
    plat::Value param = line;
    queueAlert(line.toJson(), mtype, std::move(param), {});
}

namespace {
// [[text, colour]] written into `line` where it has that shape and nobody else holds its
// lists, so that a notice reuses the room of the one before; a new list otherwise.
plat::Value segmentLine(plat::Value line, std::string_view text, std::string_view colour) {
    if (line.isList() && line.isSoleHandle() && line.size() == 1) {
        plat::Value& segment = line.asList()[0];
        if (segment.isList() && segment.isSoleHandle() && segment.size() == 2) {
            segment.asList()[0].assignString(text);
            segment.asList()[1].assignString(colour);
            return line;
        }
    }
    return plat::Value(plat::ValueList{plat::Value(plat::ValueList{plat::Value(text), plat::Value(colour)})});
}
}  // namespace

namespace {
// The last notice: the next one writes its text and lists into it while no listener of it
// runs.
RecordRoom<AddAlertRecord>& alertRoom() {
    static RecordRoom<AddAlertRecord> room;
    return room;
}
}  // namespace

// Money and experience changes bring one of these each: its JSON is written straight,
// the same text toJson gives for the list, into the last notice's text, and its param is
// the last notice's list refilled when nobody kept it.
void NetClientImpl::alertLocalSegment(std::string text, const char* colour, const std::string& mtype) {
    const std::string_view colourText(colour);
    AddAlertRecord fresh;
    AddAlertRecord& record = alertRoom().take(fresh);
    std::string& json = record.msg;
    json.clear();
    json.reserve(text.size() + colourText.size() + 8);
    json += "[[";
    bool written = plat::appendJsonString(text, json);
    json += ',';
    written = written && plat::appendJsonString(colourText, json);
    json += "]]";
    record.param = segmentLine(std::move(record.param), text, colourText);
    if (!written) json = record.param.toJson();
    deliverAlert(record, mtype, {});
}

void NetClientImpl::queueAlert(std::string&& text, std::string_view mtype, plat::Value&& param,
                               const plat::Value& firstInQueue) {
    AddAlertRecord fresh;
    AddAlertRecord& record = alertRoom().take(fresh);
    record.msg = std::move(text);
    record.param = std::move(param);
    deliverAlert(record, mtype, firstInQueue);
}

void NetClientImpl::deliverAlert(AddAlertRecord& record, std::string_view mtype, const plat::Value& firstInQueue) {
    const std::string_view placement = mtype.empty() ? std::string_view("alert") : mtype;
    plat::Value* queue = alertQueue(placement);
    if (!queue) return;
    plat::Value& param = record.param;
    if (!param.isMap() && !param.isList()) param = plat::Value::map();
    if (param.isMap()) {
        if (firstInQueue.isNil()) param.erase("firstInQueue");
        else param.set("firstInQueue", firstInQueue);
    }
    queue->push(record.msg);
    plat::Value* links = placement == "post" ? &m_alertParamsPost : placement == "bottom" ? &m_alertParamsBottom : nullptr;
    if (links) links->push(param);
    // Nothing drains a queue while no notice layer runs: keep the newest.
    for (plat::Value* list : {queue, links}) {
        if (!list) continue;
        plat::ValueList& entries = list->asList();
        if (entries.size() > script_caps::kMaxAlertsPerQueue)
            entries.erase(entries.begin(), entries.begin() + static_cast<long>(entries.size() - script_caps::kMaxAlertsPerQueue));
    }
    record.type.assign(placement);
    alertRoom().deliver(*this, record);
}

namespace {
const std::string kRight = "right";

// A whole amount, as formatNumber writes it, without going through printf: money and
// experience notices come with most changes.
std::string amountText(double n) {
    if (std::floor(n) != n || !(std::fabs(n) < 1e15)) return plat::formatNumber(n);
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(n)).ptr;
    return std::string(buf, end);
}
}  // namespace

void NetClientImpl::dispatchChangeAlertMsg(const std::string& gainText, const std::string& lossText,
                                           const plat::Value& change) {
    std::optional<double> amount = change.toNumber();
    if (!amount || *amount == 0 || *amount != *amount) return;
    std::string text = (*amount > 0 ? gainText : lossText) + amountText(*amount > 0 ? *amount : -*amount);
    alertLocalSegment(std::move(text), "30FF00", kRight);
}

void NetClientImpl::PushLuaTable(const std::string& path, const std::string& text) {
    ByteArray ba = BuildBA(plat::msg::cReqPushLuaTable);
    ba.writeString(path);
    ba.writeString(text);
    sendMsg(ba);
}

}  // namespace app
