// Login on one connection: authenticate, list/create/delete characters, enter the game,
// the server's session end, and the cross-server trip with its ticket.
#include <memory>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/bus/event_records.h"
#include "src/app/game.h"
#include "src/app/net/host_link.h"
#include "src/app/net/login.h"
#include "src/app/net/net_client.h"
#include "src/app/util_text.h"

namespace app {

using namespace plat::msg;

namespace {

const char* createResultText(int result) {
    switch (result) {
    case 100: return "角色创建成功";
    case 101: return "角色创建失败,系统错误";
    case 102: return "角色创建失败,不能创建更多的人物了";
    case 103: return "角色创建失败,名称重复";
    case 104: return "角色创建失败, 名称中包含非法字符";
    default: return "角色创建失败";
    }
}

// The current server's number: `serial` of the last server, 0 when not a number, 1
// when no server was chosen.
int currentServerNumber() {
    if (game.lastSvr.isNil()) return 1;
    auto n = game.lastSvr["serial"].toNumber();
    return n ? plat::Value(*n).asInt() : 0;
}

constexpr size_t kMinNetCharBytes = 10 * 4 + 2 * 2;

// Wire order: level, job, gender, server, online, name, seed name, cloth, weapon,
// fashion cloth, fashion weapon, wing.
// Every field is written, so an entry of the last answer is refilled where it stands.
void readNetChar(ByteArray& msg, NetChar& c) {
    int32_t head[5], looks[5];
    msg.readInts(head, 5);
    msg.readString(c.mName);
    msg.readString(c.mSeedName);
    msg.readInts(looks, 5);
    c.mLevel = head[0];
    c.mJob = head[1];
    c.mGender = head[2];
    c.mSvrid = head[3];
    c.mOnline = head[4];
    c.mCloth = looks[0];
    c.mWeapon = looks[1];
    c.mFashionCloth = looks[2];
    c.mFashionWeapon = looks[3];
    c.mWing = looks[4];
}

// Wire order of the notice: ticket, loginid, charname, kuafuip, kuafuport, kuafuparam,
// ticketseed, localip, localport, localPTID, localServerID, localArea.
KuaFuInfo readKuaFuInfo(ByteArray& msg) {
    KuaFuInfo k;
    k.ticket = msg.readString();
    k.loginid = msg.readString();
    k.charname = msg.readString();
    k.kuafuip = msg.readString();
    k.kuafuport = msg.readString();
    k.kuafuparam = msg.readString();
    k.ticketseed = msg.readInt();
    k.localip = msg.readString();
    k.localport = msg.readString();
    k.localPTID = msg.readString();
    k.localServerID = msg.readString();
    k.localArea = msg.readString();
    return k;
}

}  // namespace

// Entered when a cross-server ticket arrives; installed by the pre-game scenes.
std::function<void()>& kuaFuSceneEntry() {
    static std::function<void()> f;
    return f;
}

std::function<void(const std::string&)>& sessionClosedEntry() {
    static std::function<void(const std::string&)> f;
    return f;
}

// ---- Requests ----

void NetClientImpl::Authenticate(int type, const std::string& session, int seed) {
    mAuthHomeReturn = type == 103;
    if (!mAuthHomeReturn) clearKuaFu();
    ByteArray ba = BuildBA(cReqAuthenticate);
    ba.writeInt(type);
    ba.writeString(session);
    ba.writeInt(seed);
    ba.writeInt(net_host::getPlatformId());
    ba.writeString(net_host::getConfigString("system_code"));
    sendMsg(ba);
}

void NetClientImpl::ListCharacter() {
    _reqChar = true;
    ByteArray ba = BuildBA(cReqListCharacter);
    ba.writeInt(0);
    sendMsg(ba);
}

void NetClientImpl::DeleteCharacter(const std::string& charname) {
    ByteArray ba = BuildBA(cReqDeleteCharacter);
    ba.writeString(charname);
    sendMsg(ba);
}

void NetClientImpl::EnterGame(const std::string& charname, const std::string& sessionid) {
    ByteArray ba = BuildBA(cReqEnterGame);
    ba.writeString(charname);
    ba.writeString(sessionid);
    sendMsg(ba);
}

bool NetClientImpl::CreateCharacter(const std::string& chrname, int job, int gender, int svrid,
                                    const std::string& youke) {
    if (util::checkInvalidChar(chrname)) {
        net_host::showAlert("", "名称中包含非法字符", "确定");
        return false;
    }
    ByteArray ba = BuildBA(cReqCreateCharacter);
    ba.writeString(chrname);
    ba.writeInt(job);
    ba.writeInt(gender);
    ba.writeInt(svrid);
    ba.writeString(youke);
    sendMsg(ba);
    return true;
}

// Field order differs from the notice: localip and localport come before kuafuparam
// and ticketseed.
void NetClientImpl::KuafuAuth(const KuaFuInfo& r) {
    ByteArray ba = BuildBA(cReqKuafuAuth);
    for (const std::string* s : {&r.ticket, &r.loginid, &r.charname, &r.kuafuip, &r.kuafuport, &r.localip,
                                 &r.localport, &r.kuafuparam})
        ba.writeString(*s);
    ba.writeInt(r.ticketseed);
    ba.writeString(r.localPTID);
    ba.writeString(r.localServerID);
    ba.writeString(r.localArea);
    sendMsg(ba);
}

void NetClientImpl::UpdateTicket() {
    ByteArray ba = BuildBA(cReqUpdateTicket);
    sendMsg(ba);
}

void NetClientImpl::returnHome() {
    // Only a trip under way can end; a repeated notice while the return runs, or one
    // on the home server, changes nothing.
    if (!kuaFuState || !kuaFuInfo) return;
    // The cleared flag puts the cross-server scene in its return mode (type-103
    // authentication at the home address); the record stays until that authentication
    // succeeds, which then enters the game and ends the trip.
    kuaFuState = false;
    if (auto& enter = kuaFuSceneEntry()) enter();
}

void NetClientImpl::clearKuaFu() {
    kuaFuInfo.reset();
    kuaFuState = false;
}

// ---- Receive handlers ----

namespace {

void on_cNotifySessionClosed(NetClientImpl&, ByteArray& msg) {
    std::string text = msg.readString();
    if (msg.isShort()) return;
    if (auto& closed = sessionClosedEntry()) closed(text);
}

void on_cResAuthenticate(NetClientImpl& c, ByteArray& msg) {
    int result = msg.readInt();
    if (msg.isShort()) return;
    // Only the return home enters the game by itself, and it ends the trip; a stale
    // ticket must not make every later login enter on its own.
    bool homeReturn = c.mAuthHomeReturn;
    c.mAuthHomeReturn = false;
    if (result == 100 && c.kuaFuInfo && homeReturn) {
        c.EnterGame(game.chrName, game.seedName);
        c.clearKuaFu();
    }
    c.dispatchTyped(AuthenticateRecord{result});
}

void on_cNotifyYouKeSessionID(NetClientImpl& c, ByteArray& msg) {
    std::string session = msg.readString();
    if (msg.isShort()) return;
    c.dispatchTyped(AuthenticateRecord{std::move(session)});
}

void on_cResListCharacter(NetClientImpl& c, ByteArray& msg) {
    msg.readInt();
    int count = msg.readInt();
    // Read into a list kept between answers (the one the last answer replaced), so that
    // its entries are refilled where they stand; it becomes the character list.
    static std::vector<NetChar> list;
    // Each entry is at least 44 bytes (ten ints, two empty strings); a larger count
    // than the bytes left is garbage.
    if (count < 0 || static_cast<size_t>(count) > msg.remaining() / kMinNetCharBytes) msg.markShort();
    if (msg.isShort()) return;
    list.resize(static_cast<size_t>(count));
    for (NetChar& ch : list) readNetChar(msg, ch);
    if (msg.isShort() || !c._reqChar) return;
    int current = currentServerNumber();
    bool holdsCurrent = false;
    for (const auto& ch : list)
        if (ch.mSvrid > 0 && current > 0 && ch.mSvrid == current) holdsCurrent = true;
    if (holdsCurrent) {
        std::erase_if(list, [current](const NetChar& ch) { return ch.mSvrid != current && ch.mSvrid != 0; });
    }
    std::swap(c._netChars, list);
    c._reqChar = false;
    c.dispatchEvent(EVENT_LOADCHAR_LIST);
}

void on_cResDeleteCharacter(NetClientImpl& c, ByteArray& msg) {
    int result = msg.readInt();
    if (msg.isShort()) return;
    if (result == 100) c.ListCharacter();
}

void on_cResEnterGame(NetClientImpl& c, ByteArray& msg) {
    int result = msg.readInt();
    if (msg.isShort()) return;
    if (result == 100 || result == 103) {
        game.storyIndex = plat::Value();
        c.mGameEntered = true;
    }
    c.dispatchEvent(EVENT_RES_ENTER_GAME, {{"result", result}});
}

void on_cResCreateCharacter(NetClientImpl& c, ByteArray& msg) {
    static RecordRoom<CreateCharacterRecord> room;
    CreateCharacterRecord fresh;
    CreateCharacterRecord& answer = room.take(fresh);
    answer.result = msg.readInt();
    msg.readString(answer.seedname);
    if (msg.isShort()) return;
    if (answer.result == 100) game.newRole = true;
    answer.msg.assign(createResultText(answer.result));
    room.deliver(c, answer);
}

void on_cResKuafuAuth(NetClientImpl& c, ByteArray& msg) {
    int result = msg.readInt();
    if (msg.isShort()) return;
    if (result == 100 && c.kuaFuInfo) c.EnterGame(c.kuaFuInfo->charname, game.seedName);
}

void on_cNotifyKuafuInfo(NetClientImpl& c, ByteArray& msg) {
    KuaFuInfo info = readKuaFuInfo(msg);
    if (msg.isShort()) return;
    c.kuaFuInfo = info;
    c.kuaFuState = true;
    if (auto& enter = kuaFuSceneEntry()) enter();
}

void on_cNotifyKuafuEnterMainServer(NetClientImpl& c, ByteArray& msg) {
    static RecordRoom<KuafuEnterMainServerRecord> room;
    KuafuEnterMainServerRecord fresh;
    KuafuEnterMainServerRecord& notice = room.take(fresh);
    msg.readString(notice.ticket);
    msg.readString(notice.result);
    if (msg.isShort()) return;
    room.deliver(c, notice);
    c.returnHome();
}

}  // namespace

const MessageGroup& loginGroup() {
    static const MessageGroup group{"login",
                                    {
                                        {cNotifySessionClosed, on_cNotifySessionClosed},
                                        {cResAuthenticate, on_cResAuthenticate},
                                        {cNotifyYouKeSessionID, on_cNotifyYouKeSessionID},
                                        {cResListCharacter, on_cResListCharacter},
                                        {cResDeleteCharacter, on_cResDeleteCharacter},
                                        {cResEnterGame, on_cResEnterGame},
                                        {cResCreateCharacter, on_cResCreateCharacter},
                                        {cResKuafuAuth, on_cResKuafuAuth},
                                        {cNotifyKuafuInfo, on_cNotifyKuafuInfo},
                                        {cNotifyKuafuEnterMainServer, on_cNotifyKuafuEnterMainServer},
                                    }};
    return group;
}

}  // namespace app
