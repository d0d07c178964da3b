/*
 * Binds the main role's port to the global network client, the settings and the game helpers. The
 * methods that touch NetClient check it on each call, so the port can be used before a client
 * exists: queries then give a neutral value and requests are dropped. Loosely typed client fields
 * pass through text() and number(), which turn a wrong type into "nothing". The cross-map walk is
 * the one piece of state kept here, and the scene hooks are a separate shared table.
 */
#include "src/app/world/main_role_port.h"

#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"
#include "src/app/world/game_items.h"
#include "src/app/world/game_skills.h"
#include "src/app/world/main_role_hangup.h"

namespace app {

namespace {

// Reads the network client's state and sends through its requests. The task target and
// the talk request belong to the script channel: until it lands they answer no target
// and send nothing.
class NetClientPort : public MainRolePort {
public:
    // The map id is a loosely typed value; until it holds a string the answer is an empty id,
    // which matches none of the named maps in the pick and hang-up lists.
    std::string currentMapId() const override {
        return NetClient && NetClient->mNetMap.mMapID.isString() ? NetClient->mNetMap.mMapID.asString() : "";
    }
    bool collecting() const override { return NetClient && NetClient->m_bCollecting; }
    void setCollecting(bool on) override {
        if (NetClient) NetClient->m_bCollecting = on;
    }
    double collectDeadline() const override { return NetClient ? NetClient->m_collectTime : 0; }
    // Presence is what counts for callers such as doAutoFight(): any string, even an empty one, is
    // a target, so clearing it means storing a value that is not a string.
    std::optional<std::string> taskTargetMon() const override { return text(NetClient ? &NetClient->mTaskTargetMon : nullptr); }
    std::optional<std::string> taskTargetMap() const override { return text(NetClient ? &NetClient->mTaskTargetMap : nullptr); }
    // Peace mode is the fallback, so without a client handleAttacked() does not strike back at
    // players.
    int attackMode() const override { return NetClient ? NetClient->mAttackMode : kPeaceMode; }
    int slaveState() const override { return NetClient ? NetClient->mSlaveState : 0; }
    bool liehuoAction() const override { return NetClient && NetClient->mLiehuoAction; }
    bool ciShaOn() const override { return NetClient && NetClient->m_bCiShaOn; }
    bool banYueOn() const override { return NetClient && NetClient->m_bBanYueOn; }
    bool changeAimFirst() const override { return NetClient && NetClient->mChangeAimFirst; }
    void setChangeAimFirst(bool on) override {
        if (NetClient) NetClient->mChangeAimFirst = on;
    }
    // Without a client the answer is -1 and not 0, so a caller comparing ids must allow for a
    // negative one.
    int lastAimGhost() const override { return NetClient ? NetClient->mLastAimGhost : -1; }
    void setLastAimGhost(int id) override {
        if (NetClient) NetClient->mLastAimGhost = id;
    }
    std::optional<int> selectGridSkill() const override { return number(NetClient ? &NetClient->mSelectGridSkill : nullptr); }
    void setSelectGridSkill(std::optional<int> s) override {
        // No skill is stored as a nil value, which number() reads back as nothing, so setter and
        // getter agree.
        if (NetClient) NetClient->mSelectGridSkill = s ? plat::Value(*s) : plat::Value();
    }
    std::optional<int> castGridSkill() const override { return number(NetClient ? &NetClient->mCastGridSkill : nullptr); }
    void setCastGridSkill(std::optional<int> s) override {
        if (NetClient) NetClient->mCastGridSkill = s ? plat::Value(*s) : plat::Value();
    }
    std::optional<int> cdWaitNextSkill() const override { return number(NetClient ? &NetClient->mCDWaitNextSKill : nullptr); }
    void clearCdWaitNextSkill() override {
        if (NetClient) NetClient->mCDWaitNextSKill = plat::Value();
    }
    bool skillLearned(int skill) const override { return NetClient && NetClient->m_netSkill.count(skill) > 0; }
    bool skillUseState(int skill) const override { return getSkillUseState(skill); }
    bool mpEnough(int skill) const override { return checkMpEnough(skill); }
    bool skillCdReady(int skill) const override { return checkSkillCD(skill); }
    // Nothing and 0 differ here: nothing means that the skill has no description, while 0 would be
    // a range taken from one.
    std::optional<long long> skillMaxDis(int skill) const override {
        const SkillDesp* d = getSkillDesp(skill);
        if (!d) return std::nullopt;
        return d->mMaxDis;
    }
    bool hasBuff(int ghostId, int buffId) const override {
        const auto* buffs = NetClient ? NetClient->buffsOf(ghostId) : nullptr;
        return buffs && buffs->count(buffId) > 0;
    }
    bool bagFull() const override { return game.bagFullFlag; }
    bool wanderFight() const override { return game.wanderFight; }
    // The pointer leads into the client's own table. Use it at once and do not keep it, as it is
    // invalid when the entry or the client goes away.
    const std::vector<std::string>* miniMapConn(const std::string& mapId) const override {
        if (!NetClient) return nullptr;
        auto it = NetClient->mMiniMapConn.find(mapId);
        return it == NetClient->mMiniMapConn.end() ? nullptr : &it->second;
    }
    std::optional<MapLinkRecord> mapConn(const std::string& dest) const override {
        if (!NetClient) return std::nullopt;
        auto it = NetClient->mMapConn.find(dest);
        if (it == NetClient->mMapConn.end()) return std::nullopt;
        return MapLinkRecord{it->second.mFromX, it->second.mFromY};
    }
    // Builds a fresh copy with every visit counter at 0. A search has to keep its own list,
    // because counts made on this copy do not reach the client and another call starts from 0
    // again.
    std::vector<SpawnPoint> mapMonGen() const override {
        std::vector<SpawnPoint> out;
        if (NetClient)
            for (const auto& p : NetClient->mMapMonGen) out.push_back({p.name, p.x, p.y, p.time, 0});
        return out;
    }
    std::string mapMonGenId() const override { return NetClient ? NetClient->mMapMonGenId : ""; }
    std::optional<std::string> mapGhostReq() const override { return NetClient ? NetClient->mMapGhostReq : std::nullopt; }
    std::optional<std::string> mapGhostRes() const override { return NetClient ? NetClient->mMapGhostRes : std::nullopt; }
    // Handed out by reference so that callers change the stored walk itself. It lives as long as
    // this port and does not depend on the client.
    CrossMapWalk& crossWalk() override { return mWalk; }
    // A stored value wins, then the default table, then 0. With nothing stored,
    // "SmartLowHPPercent" gives 10 and a name missing from the table gives 0, which reads as
    // switched off in checks against 1.
    double setting(const std::string& mirror) const override {
        if (G_.has(mirror)) return G_[mirror];
        for (const auto& d : kHangUpDefaults)
            if (mirror == d.name) return d.value;
        return 0;
    }
    plat::Value conf(const std::string& key) const override {
        plat::Value v = UserConfig ? UserConfig->getConf(key) : plat::Value();
        // Only a missing value gets the default. A stored 0 is kept, and autoUseItem() then sends
        // no return, since it wants a number above 0.
        if (v.isNil() && key == "SmartLowHPItem") return kDefaultLowHPItem;
        return v;
    }
    void useSkill(int skill, int x, int y, int target) override {
        if (NetClient) NetClient->UseSkill(skill, x, y, target);
    }
    void turn(int dir) override {
        if (NetClient) NetClient->Turn(dir);
    }
    void bagUseItem(int pos, int type) override {
        if (NetClient) NetClient->BagUseItem(pos, type);
    }
    void pickUp(int id, int x, int y) override {
        if (NetClient) NetClient->PickUp(id, x, y);
    }
    // Negative means not found. Position 0 is a valid slot for autoUseItem(), so the fallback must
    // not be 0.
    int itemPosByType(int type) const override { return NetClient ? NetClient->getItemPosByType(type) : -1; }
    bool pickState(int type) const override { return getPickState(type); }
    bool isEquipment(int type) const override { return IsEquipment(type); }
    void pushLuaTable(const std::string& path, const std::string& text) override {
        if (NetClient) NetClient->PushLuaTable(path, text);
    }
    void npcTalk(int, const std::string&) override {}
    void startCollect(int id) override {
        if (NetClient) NetClient->StartCollect(id);
    }
    void reqFindMapGhost(const std::string& mapId, int count) override {
        if (NetClient) NetClient->reqFindMapGhost(mapId, count);
    }
    // The fields are taken by value and moved on, which spares a second copy of the map.
    void dispatch(const std::string& name, plat::ValueMap fields) override {
        if (NetClient) NetClient->dispatchEvent(name, std::move(fields));
    }
    void alert(const std::string& msg, const std::string& placement) override {
        if (NetClient) NetClient->alertLocalMsg(msg, placement);
    }

private:
    // Takes a pointer so that a missing client and a value of another type end in the same answer;
    // callers pass null for the former.
    static std::optional<std::string> text(const plat::Value* v) {
        if (!v || !v->isString()) return std::nullopt;
        return v->asString();
    }
    static std::optional<int> number(const plat::Value* v) {
        if (!v || !v->isNumber()) return std::nullopt;
        return v->asInt();
    }
    CrossMapWalk mWalk;
};

}  // namespace

// Every call makes a new port with an empty cross-map walk, so replacing the port forgets a walk
// that was under way.
std::unique_ptr<MainRolePort> makeNetClientPort() { return std::make_unique<NetClientPort>(); }

// One table for the whole program, built on first use and so independent of the start-up order of
// other globals. Its entries begin empty, and calling an empty std::function throws, so test each
// one first as startAutoFight() does.
MainRoleSceneHooks& mainRoleSceneHooks() {
    static MainRoleSceneHooks hooks;
    return hooks;
}

}  // namespace app
