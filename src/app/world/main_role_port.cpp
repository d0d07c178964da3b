#include "src/app/world/main_role_port.h"

#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"
#include "src/app/world/main_role_hangup.h"

namespace app {

namespace {

// Reads what the network client keeps typed today. The skill records, the bag, the
// map-link graph, the spawn list, the entity search and the task target are kept by
// message groups still being built; until they land these answer the neutral value
// (nothing learned, no potion, no link, no spawn), and each request without its
// message yet sends nothing.
class NetClientPort : public MainRolePort {
public:
    std::string currentMapId() const override {
        return NetClient && NetClient->mNetMap.mMapID.isString() ? NetClient->mNetMap.mMapID.asString() : "";
    }
    bool collecting() const override { return NetClient && NetClient->m_bCollecting; }
    void setCollecting(bool on) override {
        if (NetClient) NetClient->m_bCollecting = on;
    }
    double collectDeadline() const override { return NetClient ? NetClient->m_collectTime : 0; }
    std::optional<std::string> taskTargetMon() const override { return text(NetClient ? &NetClient->mTaskTargetMon : nullptr); }
    std::optional<std::string> taskTargetMap() const override { return text(NetClient ? &NetClient->mTaskTargetMap : nullptr); }
    int attackMode() const override { return NetClient ? NetClient->mAttackMode : kPeaceMode; }
    int slaveState() const override { return NetClient ? NetClient->mSlaveState : 0; }
    bool liehuoAction() const override { return NetClient && NetClient->mLiehuoAction; }
    bool ciShaOn() const override { return NetClient && NetClient->m_bCiShaOn; }
    bool banYueOn() const override { return NetClient && NetClient->m_bBanYueOn; }
    bool changeAimFirst() const override { return NetClient && NetClient->mChangeAimFirst; }
    void setChangeAimFirst(bool on) override {
        if (NetClient) NetClient->mChangeAimFirst = on;
    }
    int lastAimGhost() const override { return NetClient ? NetClient->mLastAimGhost : -1; }
    void setLastAimGhost(int id) override {
        if (NetClient) NetClient->mLastAimGhost = id;
    }
    std::optional<int> selectGridSkill() const override { return number(NetClient ? &NetClient->mSelectGridSkill : nullptr); }
    void setSelectGridSkill(std::optional<int> s) override {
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
    bool bagFull() const override { return game.bagFullFlag; }
    bool wanderFight() const override { return game.wanderFight; }
    const std::vector<std::string>* miniMapConn(const std::string&) const override { return nullptr; }
    std::optional<MapLinkRecord> mapConn(const std::string&) const override { return std::nullopt; }
    CrossMapWalk& crossWalk() override { return mWalk; }
    double setting(const std::string& mirror) const override {
        if (G_.has(mirror)) return G_[mirror];
        for (const auto& d : kHangUpDefaults)
            if (mirror == d.name) return d.value;
        return 0;
    }
    plat::Value conf(const std::string& key) const override {
        plat::Value v = UserConfig ? UserConfig->getConf(key) : plat::Value();
        if (v.isNil() && key == "SmartLowHPItem") return kDefaultLowHPItem;
        return v;
    }
    void useSkill(int, int, int, int) override {}
    void turn(int) override {}
    void bagUseItem(int, int) override {}
    void pickUp(int, int, int) override {}
    void pushLuaTable(const std::string& path, const std::string& text) override {
        if (NetClient) NetClient->PushLuaTable(path, text);
    }
    void npcTalk(int, const std::string&) override {}
    void startCollect(int) override {}
    void reqFindMapGhost(const std::string&, int) override {}
    void dispatch(const std::string& name, plat::ValueMap fields) override {
        if (NetClient) NetClient->dispatchEvent(name, std::move(fields));
    }
    void alert(const std::string& msg, const std::string& placement) override {
        if (NetClient) NetClient->alertLocalMsg(msg, placement);
    }

private:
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

std::unique_ptr<MainRolePort> makeNetClientPort() { return std::make_unique<NetClientPort>(); }

MainRoleSceneHooks& mainRoleSceneHooks() {
    static MainRoleSceneHooks hooks;
    return hooks;
}

}  // namespace app
