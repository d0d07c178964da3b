#include "src/app/net/net_client.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/unaligned.h"
#include "platform/core/utf8.h"
#include "platform/native/net_cc.h"
#include "protocol/message_table.h"
#include "platform/net/socket_manager.h"
#include "src/app/game.h"
#include "src/app/native_events.h"
#include "src/app/net/character.h"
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
    mFrequentDirect = holdsFrequentHandlers(NetFunc);
}

// ---- Receive and send ----

namespace {
// The debug lines of ParseMsg, apart so that the path of every message stays short.
[[gnu::noinline, gnu::cold]] void logHandled(uint16_t id) {
    plat::log::debug("net: " + std::string(plat::messageName(id)), 2);
}
[[gnu::noinline, gnu::cold]] void logLeftover(uint16_t id, const ByteArray& msg) {
    if (msg.isShort()) {
        plat::log::debug("net: short message " + std::string(plat::messageName(id)) + " dropped");
    } else if (msg.remaining() > 0) {
        plat::log::debug("net: " + std::to_string(msg.remaining()) + " bytes left after " +
                         std::string(plat::messageName(id)), 2);
    }
}
}  // namespace

void NetClientImpl::ParseMsg(ByteArray& msg) {
    uint16_t id = static_cast<uint16_t>(msg.readUShort());
    if (msg.isShort()) [[unlikely]] {
        plat::log::debug("net: message without an id dropped");
        return;
    }
    // Any received message answers the outstanding sends.
    mPingDelay = 0;
    // In play and with nothing to log, the handler is all that is left: called last, so
    // that the path of every message stays short.
    const bool plain = mGameEntered && plat::log::debugLevel() < 1;
    if (plain && mFrequentDirect) [[likely]] return handleInPlay(id, *this, msg);
    MsgHandler handler = NetFunc.find(id);
    if (!handler) return;
    if (plain) return handler(*this, msg);
    handleHeldOrLogged(id, handler, msg);
}

void NetClientImpl::handleHeldOrLogged(uint16_t id, MsgHandler handler, ByteArray& msg) {
    // One line per handled message lets a tester follow a session at debug level 2.
    if (plat::log::debugLevel() >= 2) logHandled(id);
    if (mGameEntered) {
        handler(*this, msg);
    } else {
        // A backlog of in-game messages at login answers for no game: its sends are held.
        struct Hold {
            int& count;
            bool on;
            ~Hold() { count -= on; }
        } hold{mSendsHeld, !NetFunc.sendsBeforeGame(id)};
        mSendsHeld += hold.on;
        handler(*this, msg);
    }
    if (plat::log::debugLevel() >= 1) logLeftover(id, msg);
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
// The last notice: the next one writes its text and lists into it while no listener of it
// runs.
RecordRoom<AddAlertRecord> gAlertRoom;
RecordRoom<AddAlertRecord>& alertRoom() { return gAlertRoom; }

// The ASCII bytes a JSON string holds as they stand.
constexpr std::array<bool, 256> kPlainAscii = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

// Whether `s` reads the same between JSON quotes: plain ASCII and the common three-byte
// characters. Anything else takes the general writer.
bool plainInJson(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        // A run of ASCII first, the usual case after a character or two.
        while (i < n && kPlainAscii[p[i]]) ++i;
        if (i == n) break;
        if (p[i] < 0x80) return false;
        size_t run = plat::utf8::commonThreeByteRun(p + i, n - i);
        if (!run) return false;
        i += run;
    }
    return true;
}

// [[text, colour]] as toJson writes that list, into `json`, true when both stand in it as
// they are (copied in one write); false when a text had to be escaped.
bool writeSegmentJson(std::string& json, std::string_view text, std::string_view colour) {
    char buf[256];
    const size_t size = text.size() + colour.size() + 9;
    if (size <= sizeof buf && plainInJson(text) && plainInJson(colour)) {
        char* out = buf;
        auto put = [&out](std::string_view piece) {
            std::memcpy(out, piece.data(), piece.size());
            out += piece.size();
        };
        put("[[\"");
        put(text);
        put("\",\"");
        put(colour);
        put("\"]]");
        json.assign(buf, static_cast<size_t>(out - buf));
        return true;
    }
    return false;
}
}  // namespace

// Money and experience changes bring one of these each: its JSON is written straight,
// the same text toJson gives for the list, into the last notice's text, and its list is
// made only for a listener that reads it.
void NetClientImpl::alertLocalSegment(std::string_view text, std::string_view colour, std::string_view mtype) {
    auto fill = [&](AddAlertRecord& record) {
        if (writeSegmentJson(record.msg, text, colour)) {
            record.setPlainSegment(text.size());
        } else {
            // toJson's own rules for a text that is escaped or not UTF-8.
            record.setSegment(text, colour);
            record.msg = record.param().toJson();
        }
        deliverAlert(record, mtype, {});
    };
    if (AddAlertRecord* kept = alertRoom().kept()) return fill(*kept);
    AddAlertRecord fresh;
    fill(fresh);
}

void NetClientImpl::queueAlert(std::string&& text, std::string_view mtype, plat::Value&& param,
                               const plat::Value& firstInQueue) {
    AddAlertRecord fresh;
    AddAlertRecord& record = alertRoom().take(fresh);
    record.msg = std::move(text);
    record.setParam(std::move(param));
    deliverAlert(record, mtype, firstInQueue);
}

namespace {
// Nothing drains a queue while no notice layer runs: keep the newest.
template <class Entry>
void pushKeepingNewest(plat::Value& queue, const Entry& entry) {
    plat::ValueList& entries = queue.asList();
    entries.emplace_back(entry);
    if (entries.size() > script_caps::kMaxAlertsPerQueue)
        entries.erase(entries.begin(), entries.begin() + static_cast<long>(entries.size() - script_caps::kMaxAlertsPerQueue));
}
}  // namespace

void NetClientImpl::deliverAlert(AddAlertRecord& record, std::string_view mtype, const plat::Value& firstInQueue) {
    const std::string_view placement = mtype.empty() ? std::string_view("alert") : mtype;
    if (plat::Value* queue = alertQueue(placement)) deliverAlert(record, placement, *queue, firstInQueue);
}

void NetClientImpl::deliverAlert(AddAlertRecord& record, std::string_view placement, plat::Value& queue,
                                 const plat::Value& firstInQueue) {
    if (!record.hasSegments()) {
        plat::Value& param = record.param();
        if (!param.isMap()) param = plat::Value::map();
        if (firstInQueue.isNil()) param.erase("firstInQueue");
        else param.set("firstInQueue", firstInQueue);
    }
    // Most notices keep their queue's order: nothing to copy then.
    if (!(firstInQueue.isNil() && record.firstInQueue.isNil())) record.firstInQueue = firstInQueue;
    pushKeepingNewest(queue, record.msg);
    if (placement == "post") pushKeepingNewest(m_alertParamsPost, record.param());
    else if (placement == "bottom") pushKeepingNewest(m_alertParamsBottom, record.param());
    if (!plat::unaligned::sameBytes(record.type, placement)) record.type.assign(placement);
    alertRoom().deliver(*this, record);
}

namespace {
// A whole amount, as formatNumber writes it, without going through printf: money and
// experience notices come with most changes.
std::string amountText(double n) {
    if (std::floor(n) != n || !(std::fabs(n) < 1e15)) return plat::formatNumber(n);
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(n)).ptr;
    return std::string(buf, end);
}
}  // namespace

// A gain's text and its JSON are put together on the stack when the amount is whole, as
// nearly every one is: the head and colour are plain, so is a number.
void NetClientImpl::alertRightAmount(PlainLiteral head, double amount, PlainLiteral colour) {
    constexpr std::string_view open = "[[\"", middle = "\",\"", close = "\"]]";
    char json[160];
    const size_t fixed = open.size() + head.text.size() + middle.size() + colour.text.size() + close.size();
    if (!(std::floor(amount) == amount && std::fabs(amount) < 1e15) || fixed + 24 > sizeof json)
        return alertLocalSegment(std::string(head.text) + amountText(amount), colour.text, "right");
    char* out = json;
    auto put = [&out](std::string_view piece) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    };
    put(open);
    char* const text = out;
    put(head.text);
    out = std::to_chars(out, json + sizeof json, static_cast<long long>(amount)).ptr;
    const std::string_view shown(text, static_cast<size_t>(out - text));
    put(middle);
    put(colour.text);
    put(close);
    alertRightPlain(std::string_view(json, static_cast<size_t>(out - json)), shown.size());
}

void NetClientImpl::alertRightPlain(std::string_view json, size_t textSize) {
    auto fill = [&](AddAlertRecord& record) {
        record.msg.clear();  // then an append within its room, cheaper than a general assign
        record.msg.append(json);
        record.setPlainSegment(textSize);
        deliverAlert(record, "right", m_alertListRight, {});
    };
    if (AddAlertRecord* kept = alertRoom().kept()) return fill(*kept);
    AddAlertRecord fresh;
    fill(fresh);
}

void NetClientImpl::dispatchChangeAlertMsg(PlainLiteral gainText, PlainLiteral lossText, const plat::Value& change) {
    if (std::optional<double> amount = change.toNumber()) dispatchChangeAlertMsg(gainText, lossText, *amount);
}

void NetClientImpl::dispatchChangeAlertMsg(PlainLiteral gainText, PlainLiteral lossText, double change) {
    if (change == 0 || change != change) return;
    alertRightAmount(change > 0 ? gainText : lossText, change > 0 ? change : -change, "30FF00");
}

void NetClientImpl::PushLuaTable(const std::string& path, const std::string& text) {
    ByteArray ba = BuildBA(plat::msg::cReqPushLuaTable);
    ba.writeString(path);
    ba.writeString(text);
    sendMsg(ba);
}

}  // namespace app
