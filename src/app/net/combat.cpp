// Combat messages and requests: the client's own buff records (the native layer keeps
// its copy), status levels, hits, relive, the shortcut slots and the attack mode.
#include "src/app/net/combat.h"

#include <algorithm>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/net_cc.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/ghost_store.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"

namespace app {

using namespace plat::msg;

namespace {

int64_t wallNow() { return plat::Director::instance().getClock().wallSeconds(); }

// The ghost's buff map, made when missing; null when the store is full.
std::map<int, NetBuff>* buffMapOf(NetClientImpl& c, int ghost) {
    if (!makeRoomForGhost(c.mNetBuff, ghost, kMaxBuffGhosts)) {
        if (plat::log::debugLevel() >= 1) plat::log::debug("net: buff store full, ghost " + std::to_string(ghost) + " dropped");
        return nullptr;
    }
    return &c.mNetBuff[ghost];
}

// Stores a buff the native layer describes (its definition's handle, shared, not a copy);
// false for an undescribed one.
bool storeBuff(std::map<int, NetBuff>& buffs, int buffId, double secondsLeft) {
    plat::Value def = plat::NetCC::instance().getBuffDef(buffId);
    if (def.isNil() || !def["id"].truthy()) {
        if (plat::log::debugLevel() >= 1) plat::log::debug("net: undescribed buff " + std::to_string(buffId) + " dropped");
        return false;
    }
    if (!buffs.count(buffId) && buffs.size() >= kMaxBuffsPerGhost) return false;
    buffs[buffId] = NetBuff{buffId, secondsLeft, def, true, wallNow()};
    return true;
}

// Fields: int ghost id, int buff id, int operation, double seconds left.
void on_cNotifyBuffChange(NetClientImpl& c, ByteArray& msg) {
    int ghost = msg.readInt(), buffId = msg.readInt(), op = msg.readInt();
    double left = msg.readDouble();
    if (msg.isShort()) return;
    if (auto* buffs = buffMapOf(c, ghost)) {
        auto it = buffs->find(buffId);
        switch (op) {
        case 0:
            if (it != buffs->end()) buffs->erase(it);
            break;
        case 1:
        case 2: storeBuff(*buffs, buffId, left); break;
        case 3:
        case 4:
            if (it != buffs->end()) it->second.enable = op == 4;
            break;
        default: break;
        }
    }
    if (ghost == own::id()) c.dispatchEvent(EVENT_BUFF_CHANGE, {{"srcId", ghost}, {"opCode", op}});
}

// Fields: int ghost id, int count, count x (int buff id, double seconds left).
void on_cNotifyListBuff(NetClientImpl& c, ByteArray& msg) {
    int ghost = msg.readInt(), count = msg.readInt();
    if (count < 0 || size_t(count) > msg.remaining() / (4 + 8)) msg.markShort();
    if (msg.isShort()) return;
    auto* buffs = buffMapOf(c, ghost);
    for (int i = 0; i < count; ++i) {
        int buffId = msg.readInt();
        double left = msg.readDouble();
        if (buffs) storeBuff(*buffs, buffId, left);
    }
    if (ghost == own::id()) c.dispatchEvent(EVENT_BUFF_CHANGE, {{"srcId", ghost}});
}

// Fields: int status id, int count, count x (18 ints mLv .. baoprob, string mName).
void on_cNotifyStatusDef(NetClientImpl& c, ByteArray& msg) {
    int status = msg.readInt(), count = msg.readInt();
    if (count < 0 || size_t(count) > msg.remaining() / (18 * 4 + 2)) msg.markShort();
    if (msg.isShort()) return;
    for (int i = 0; i < count; ++i) {
        StatusDef d;
        for (int* f : {&d.mLv, &d.mIcon, &d.mAC, &d.mACmax, &d.mMAC, &d.mMACmax, &d.mDC, &d.mDCmax, &d.mMC,
                       &d.mMCmax, &d.mSC, &d.mSCmax, &d.mHPmax, &d.mMPmax, &d.mNodef, &d.mFightPoint, &d.baoji,
                       &d.baoprob})
            *f = msg.readInt();
        d.mName = msg.readString();
        d.mStatusID = status;
        if (msg.isShort()) return;
        long long key = static_cast<long long>(status) * 100 + d.mLv;
        if (c.mStatusDesp.count(key) || c.mStatusDesp.size() < kMaxStatusDefs) c.mStatusDesp[key] = std::move(d);
    }
}

// Fields: uint ghost id, int new HP, int new inner power, int change, int delay (in
// microseconds), uint attacker id, int effect flags, int inner-power change.
void on_cNotifyInjury(NetClientImpl& c, ByteArray& msg) {
    int ghost = int(msg.readUInt());
    int hp = msg.readInt(), power = msg.readInt();
    msg.readInt();
    int delay = msg.readInt();
    int attacker = int(msg.readUInt());
    msg.readInt();
    msg.readInt();
    if (msg.isShort()) return;
    if (plat::NetGhost* g = plat::NetCC::instance().getGhostByID(ghost))
        g->setNetValue(Const::net_attacked_time, game.getSkipTime() + delay / 1000.0);
    if (ghost != own::id()) return;
    plat::Value param = plat::Value::map();
    param.set("srcid", ghost);
    param.set("hp", hp);
    param.set("power", power);
    c.dispatchEvent(EVENT_SELF_HPMP_CHANGE, {{"param", param}});
    if (auto& react = mainRoleHooks().handleAttacked) react(attacker);
}

// Read, not kept: die (uint ghost id, int delay), free relive level (int level).
void on_cNotifyDie(NetClientImpl&, ByteArray& msg) {
    msg.readUInt();
    msg.readInt();
}
void on_cNotifyFreeReliveLevel(NetClientImpl&, ByteArray& msg) { msg.readInt(); }

// Fields: int ghost id.
void on_cResRelive(NetClientImpl& c, ByteArray& msg) {
    int ghost = msg.readInt();
    if (msg.isShort() || ghost != own::id()) return;
    c.dispatchEvent(EVENT_PLAYER_RELIVE, {{"srcId", ghost}});
}

// Fields: int count, count x (int slot, int type, int parameter).
void on_cNotifyLoadShortcut(NetClientImpl& c, ByteArray& msg) {
    int count = msg.readInt();
    if (count < 0 || size_t(count) > msg.remaining() / 12) msg.markShort();
    if (msg.isShort()) return;
    for (int i = 0; i < count; ++i) {
        int slot = msg.readInt(), type = msg.readInt(), param = msg.readInt();
        if (slot < 1 || slot > kShortcutSlots) {
            plat::log::debug("net: shortcut slot " + std::to_string(slot) + " dropped");
            continue;
        }
        c.mShortCut[slot] = ShortCut{slot, type, param, 1};
    }
    c.dispatchEvent(EVENT_SET_SHORTCUT);
}

// Fields: int mode.
void on_cResChangeAttackMode(NetClientImpl& c, ByteArray& msg) {
    int mode = msg.readInt();
    if (msg.isShort()) return;
    bool changed = mode != c.mAttackMode;
    c.mAttackMode = mode;
    c.dispatchEvent(EVENT_ATTACKMODE_CHANGE, {{"modeChange", changed}});
}

}  // namespace

const MessageGroup& combatGroup() {
    static const MessageGroup group{"combat",
                                    {
                                        {cNotifyBuffChange, on_cNotifyBuffChange},
                                        {cNotifyListBuff, on_cNotifyListBuff},
                                        {cNotifyStatusDef, on_cNotifyStatusDef},
                                        {cNotifyInjury, on_cNotifyInjury},
                                        {cNotifyDie, on_cNotifyDie},
                                        {cNotifyFreeReliveLevel, on_cNotifyFreeReliveLevel},
                                        {cResRelive, on_cResRelive},
                                        {cNotifyLoadShortcut, on_cNotifyLoadShortcut},
                                        {cResChangeAttackMode, on_cResChangeAttackMode},
                                    }};
    return group;
}

// ---- Requests and local operations ----

void NetClientImpl::SaveShortcut(bool noEvent) {
    // Fields: int n, n x (int cut_id, int type, int param), slots in ascending order.
    int n = 0;
    for (int slot = 1; slot <= kShortcutSlots; ++slot) {
        auto it = mShortCut.find(slot);
        n += it != mShortCut.end() && it->second.param != 0;
    }
    ByteArray ba = BuildBA(cReqSaveShortcut);
    ba.writeInt(n);
    for (int slot = 1; slot <= kShortcutSlots; ++slot) {
        auto it = mShortCut.find(slot);
        if (it == mShortCut.end() || it->second.param == 0) continue;
        ba.writeInt(it->second.cut_id);
        ba.writeInt(it->second.type);
        ba.writeInt(it->second.param);
    }
    sendMsg(ba);
    if (!noEvent) dispatchEvent(EVENT_SET_SHORTCUT);
}

void NetClientImpl::ChangeAttackMode(int mode) {
    const plat::ValueList& pk = PKMapIds.asList();
    if (mNetMap.mMapID.isString() &&
        std::any_of(pk.begin(), pk.end(), [&](const plat::Value& id) { return id == mNetMap.mMapID; })) {
        alertLocalMsg("PK战场不可以切换攻击模式", "alert");
        return;
    }
    ByteArray ba = BuildBA(cReqChangeAttackMode);
    ba.writeInt(mode);
    sendMsg(ba);
}

void NetClientImpl::Relive(int kind) {
    ByteArray ba = BuildBA(cReqRelive);
    ba.writeInt(kind);
    sendMsg(ba);
}

void NetClientImpl::ChangeMount() {
    if (m_bReqMountUp) return;
    ByteArray ba = BuildBA(cReqChangeMount);
    sendMsg(ba);
}

void NetClientImpl::setExtendState(const std::string& name, plat::Value state) {
    mExtendState.set(name, std::move(state));
    dispatchEvent(EVENT_GUI_STATE);
}

void NetClientImpl::addExtendHalo(const std::string& name) {
    if (!name.empty() && !checkExtendHalo(name)) mExtendHalos.push(name);
}

std::optional<int> NetClientImpl::checkExtendHalo(const std::string& name) const {
    const plat::ValueList& halos = mExtendHalos.asList();
    for (size_t i = 0; i < halos.size(); ++i)
        if (halos[i].isString() && halos[i].asString() == name) return int(i + 1);
    return std::nullopt;
}

const std::map<int, NetBuff>* NetClientImpl::buffsOf(int ghostId) const {
    auto it = mNetBuff.find(ghostId);
    return it == mNetBuff.end() ? nullptr : &it->second;
}

}  // namespace app
