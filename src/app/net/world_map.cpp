// Map side data, the server's walking orders, collecting, and the in-game map change.
// Side data is only accepted for the current map, so it must follow its map enter.
#include "src/app/net/world_map.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/native/cache_manager.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_main_avatar.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/host_link.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"

namespace app {

using namespace plat::msg;

std::function<void()>& exitToReloginEntry() {
    static std::function<void()> f;
    return f;
}

namespace {

bool isCurrentMap(const NetClientImpl& c, const std::string& mapId) {
    return c.mNetMap.mMapID.isString() && c.mNetMap.mMapID.asString() == mapId;
}

void on_cNotifyMapLeave(NetClientImpl& c, ByteArray&) {
    c.mNetMap.mLastMapID = c.mNetMap.mMapID;
    c.mNetMap.mMapID = plat::Value();
    c.mCharacter.mX = 0;
    c.mCharacter.mY = 0;
    c.dispatchEvent(EVENT_MAP_LEAVE);
}

// Fields: string map id, bytes pkprohibit, pkallow, autoalive, nointeract, lockaction,
// wanderdight, fightstate.
void on_cNotifyMapOption(NetClientImpl& c, ByteArray& msg) {
    MapOption o;
    o.map_id = msg.readString();
    for (int* f : {&o.pkprohibit, &o.pkallow, &o.autoalive, &o.nointeract, &o.lockaction, &o.wanderdight, &o.fightstate})
        *f = msg.readByte();
    if (msg.isShort()) return;
    game.wanderFight = o.wanderdight > 0;
    if (c.mapOption.count(o.map_id) || c.mapOption.size() < MapState::kMaxMapOptions) c.mapOption[o.map_id] = o;
    if (own::avatar())
        if (auto& go = mainRoleHooks().checkAutoMove) go();
}

// Fields: string map id, dest map id, dest name, int from x, from y, arrival x, arrival y, size.
void on_cNotifyMapConn(NetClientImpl& c, ByteArray& msg) {
    MapConn m;
    m.mMapID = msg.readString();
    m.mDesMapID = msg.readString();
    m.mDesMapName = msg.readString();
    for (int* f : {&m.mFromX, &m.mFromY, &m.mDesX, &m.mDesY, &m.mSize}) *f = msg.readInt();
    if (msg.isShort() || !isCurrentMap(c, m.mMapID)) return;
    if (c.mMapConn.count(m.mDesMapID) || c.mMapConn.size() < MapState::kMaxMapConn) c.mMapConn[m.mDesMapID] = m;
}

// Fields: int count, count x (string from-map, string to-map). A to-map already listed
// is not repeated, so the graph stays as large as the world.
void on_cNotifyMiniMapConn(NetClientImpl& c, ByteArray& msg) {
    int count = msg.readInt();
    if (count < 0 || size_t(count) > msg.remaining() / 4) msg.markShort();
    if (msg.isShort()) return;
    for (int i = 0; i < count; ++i) {
        std::string from = msg.readString(), to = msg.readString();
        if (msg.isShort()) return;
        auto node = c.mMiniMapConn.find(from);
        if (node == c.mMiniMapConn.end()) {
            if (c.mMiniMapConn.size() >= MapState::kMaxMiniMapNodes) continue;
            node = c.mMiniMapConn.emplace(from, std::vector<std::string>{}).first;
        }
        auto& links = node->second;
        if (links.size() < MapState::kMaxMiniMapLinks && std::find(links.begin(), links.end(), to) == links.end())
            links.push_back(to);
    }
}

// Fields: string map id, NPC name, short name, int x, y, teleport id, show flag, number.
void on_cNotifyMapMiniNpc(NetClientImpl& c, ByteArray& msg) {
    MiniNpc n;
    n.mMapID = msg.readString();
    n.mNpcName = msg.readString();
    n.mNpcShortName = msg.readString();
    for (int* f : {&n.mX, &n.mY, &n.mDirectFlyID, &n.mShowNpcFlag, &n.mNum}) *f = msg.readInt();
    if (msg.isShort() || !isCurrentMap(c, n.mMapID)) return;
    bool replaced = false;
    for (MiniNpc& old : c.mMiniNpc)
        if (old.mNpcName == n.mNpcName) old = n, replaced = true;
    if (!replaced && c.mMiniNpc.size() < MapState::kMaxMiniNpc) c.mMiniNpc.push_back(std::move(n));
}

// Fields: uint NPC id, int flag.
void on_cNotifyNpcShowFlags(NetClientImpl& c, ByteArray& msg) {
    uint32_t npc = msg.readUInt();
    int flag = msg.readInt();
    if (msg.isShort()) return;
    c.dispatchEvent(EVENT_NPC_SHOWFLAG, {{"npcid", double(npc)}, {"flagid", flag}});
}

// Fields: string map id, short count, count x (string monster name, short x, short y, int time).
void on_cNotifyMapMonGen(NetClientImpl& c, ByteArray& msg) {
    std::string mapId = msg.readString();
    int count = msg.readShort();
    if (count < 0 || size_t(count) > msg.remaining() / (2 + 2 + 2 + 4)) msg.markShort();
    if (msg.isShort()) return;
    c.mMapMonGen.clear();
    c.mMapMonGenId.clear();
    bool current = isCurrentMap(c, mapId);
    if (current) c.mMapMonGenId = mapId;
    for (int i = 0; i < count; ++i) {
        MonGenPoint p;
        p.name = msg.readString();
        p.x = msg.readShort();
        p.y = msg.readShort();
        p.time = msg.readInt();
        if (current && !msg.isShort() && c.mMapMonGen.size() < MapState::kMaxMonGen) c.mMapMonGen.push_back(std::move(p));
    }
}

// Fields: string map id, string monster name, short count, count x (int ghost id, short x,
// short y, short ghost type).
void on_cResFindMapGhost(NetClientImpl& c, ByteArray& msg) {
    std::string mapId = msg.readString();
    msg.readString();
    int count = msg.readShort();
    if (count < 0 || size_t(count) > msg.remaining() / 10) msg.markShort();
    if (msg.isShort()) return;
    c.mMapGhostMapId.clear();
    c.mMapGhostList.clear();
    c.mMapGhostRes = mapId;
    bool current = isCurrentMap(c, mapId);
    if (current) c.mMapGhostMapId = mapId;
    plat::Value list = plat::Value::list();
    for (int i = 0; i < count; ++i) {
        MapGhostEntry e;
        e.id = msg.readInt();
        e.x = msg.readShort();
        e.y = msg.readShort();
        e.gtype = msg.readShort();
        if (!current || c.mMapGhostList.size() >= MapState::kMaxMapGhosts) continue;
        c.mMapGhostList[e.id] = e;
        list.push(plat::Value(plat::ValueMap{{"id", e.id}, {"x", e.x}, {"y", e.y}}));
    }
    if (current && count > 0)
        if (auto& keep = mainRoleHooks().setMapGhostList) keep(mapId, list);
    c.mMapGhostReq.reset();
}

void on_cNotifyCharacterLoad(NetClientImpl&, ByteArray&) { own::refetchAvatar(); }

// Fields: uint ghost id, short x, short y, byte direction.
void on_cNotifyForceMove(NetClientImpl&, ByteArray& msg) {
    int ghost = int(msg.readUInt());
    msg.readShort();
    msg.readShort();
    msg.readByte();
    if (msg.isShort() || ghost != own::id()) return;
    if (auto& go = mainRoleHooks().MoveToContinueTask) go();
}

// Fields: string map id, int x, int y, string target name, int walk flag.
void on_cNotifyFindRoadGotoNotify(NetClientImpl&, ByteArray& msg) {
    std::string mapId = msg.readString();
    int x = msg.readInt(), y = msg.readInt();
    std::string target = msg.readString();
    int flag = msg.readInt();
    if (msg.isShort()) return;
    auto& hooks = mainRoleHooks();
    if (!own::avatar()) own::refetchAvatar();
    if (!target.empty() && hooks.setTargetNPCName) hooks.setTargetNPCName(target);
    if (hooks.startAutoMoveToMap) hooks.startAutoMoveToMap(mapId, x, y, flag);
}

// Fields: string target name.
void on_cNotifyGotoEndNotify(NetClientImpl&, ByteArray& msg) {
    std::string target = msg.readString();
    if (msg.isShort()) return;
    auto& hooks = mainRoleHooks();
    if (plat::PixesMainAvatar* a = own::avatar()) a->clearAutoMove();
    if (hooks.stopAutoFight) hooks.stopAutoFight();
    if (hooks.setTargetNPCName) hooks.setTargetNPCName(target);
    if (hooks.MoveToContinueTask) hooks.MoveToContinueTask();
}

// Fields: int seconds, string text. The collect counts as over after one and a half
// times the bar's length.
void on_cNotifyShowProgressBar(NetClientImpl& c, ByteArray& msg) {
    int seconds = msg.readInt();
    std::string text = msg.readString();
    if (msg.isShort()) return;
    c.dispatchEvent(EVENT_START_PROGRESS, {{"time", seconds}, {"info", text}});
    if (!c.collectRequestWaiting()) return;
    c.m_bCollecting = true;
    c.m_bReqCollect = false;
    c.m_collectTime = game.getTime() + double(seconds) * 1500.0;
}

// The break also releases a waiting request, which would otherwise block collecting.
void on_cNotifyCollectBreak(NetClientImpl& c, ByteArray&) {
    c.m_bCollecting = false;
    c.m_bReqCollect = false;
    c.dispatchEvent(EVENT_STOP_PROGRESS);
}

// Fields: int ghost id.
void on_cNotifyCollectEnd(NetClientImpl&, ByteArray& msg) {
    int ghost = msg.readInt();
    if (msg.isShort()) return;
    if (auto& done = mainRoleHooks().completeCollect) done(ghost);
}

// Fields: 12 strings. The addresses are never opened.
void on_cNotifyURL(NetClientImpl&, ByteArray& msg) {
    for (int i = 0; i < 12; ++i) msg.readString();
}

void on_cNotifyFreeDirectFly(NetClientImpl&, ByteArray& msg) { msg.readInt(); }

}  // namespace

const MessageGroup& worldMapGroup() {
    static const MessageGroup group{"world_map",
                                    {
                                        {cNotifyMapLeave, on_cNotifyMapLeave},
                                        {cNotifyMapOption, on_cNotifyMapOption},
                                        {cNotifyMapConn, on_cNotifyMapConn},
                                        {cNotifyMiniMapConn, on_cNotifyMiniMapConn},
                                        {cNotifyMapMiniNpc, on_cNotifyMapMiniNpc},
                                        {cNotifyNpcShowFlags, on_cNotifyNpcShowFlags},
                                        {cNotifyMapMonGen, on_cNotifyMapMonGen},
                                        {cResFindMapGhost, on_cResFindMapGhost},
                                        {cNotifyCharacterLoad, on_cNotifyCharacterLoad},
                                        {cNotifyForceMove, on_cNotifyForceMove},
                                        {cNotifyFindRoadGotoNotify, on_cNotifyFindRoadGotoNotify},
                                        {cNotifyGotoEndNotify, on_cNotifyGotoEndNotify},
                                        {cNotifyShowProgressBar, on_cNotifyShowProgressBar},
                                        {cNotifyCollectBreak, on_cNotifyCollectBreak},
                                        {cNotifyCollectEnd, on_cNotifyCollectEnd},
                                        {cNotifyURL, on_cNotifyURL},
                                        {cNotifyFreeDirectFly, on_cNotifyFreeDirectFly},
                                    }};
    return group;
}

// ---- Requests and operations ----

void NetClientImpl::Turn(int direction) {
    ByteArray ba = BuildBA(cReqTurn);
    ba.writeInt(direction);
    sendMsg(ba);
    if (auto& set = mainRoleHooks().setDir) set(direction);
}

void NetClientImpl::DirectFly(int flyId) {
    ByteArray ba = BuildBA(cReqDirectFly);
    ba.writeInt(flyId);
    sendMsg(ba);
}

bool NetClientImpl::collectRequestWaiting() const {
    return m_bReqCollect && game.getTime() - m_reqCollectTime < MapState::kCollectRequestLapseMs;
}

void NetClientImpl::StartCollect(int ghostId) {
    if (m_bCollecting || collectRequestWaiting()) return;
    m_bReqCollect = true;
    m_reqCollectTime = game.getTime();
    if (plat::PixesGhost* target = plat::CCGhostManager::instance().getPixesGhostByID(ghostId)) {
        plat::Vec2 from{float(own::x()), float(own::y())};
        plat::Vec2 to(float(target->NetAttr(Const::net_x).asInt()), float(target->NetAttr(Const::net_y).asInt()));
        int dir = Game::getLogicDirection(from, to);
        if (dir != own::dir()) {
            Turn(dir);
            if (plat::PixesMainAvatar* a = own::avatar()) a->setPAttr(Const::avatar_dir, dir);
        }
    }
    ByteArray ba = BuildBA(cReqCollectStart);
    ba.writeInt(ghostId);
    sendMsg(ba);
}

void NetClientImpl::reqFindMapGhost(const std::string& mapId, int count, const std::string& name, int type) {
    mMapGhostRes.reset();
    mMapGhostReq = mapId;
    // Fields: string map id, short count, string name, short type.
    ByteArray ba = BuildBA(cReqFindMapGhost);
    ba.writeString(mapId);
    ba.writeShort(count);
    ba.writeString(name);
    ba.writeShort(type);
    sendMsg(ba);
}

void NetClientImpl::GameEnterMap() {
    if (!mNetMap.mMapID.truthy()) {
        net_host::showMsg("登录失败,请重试");
        if (auto& exit = exitToReloginEntry()) exit();
        return;
    }
    const std::string mapId = mNetMap.mMapID.toString();
    // Generators and a search that already belong to the new map arrived between its
    // map enter and this call: they stay.
    if (mMapGhostMapId != mapId || mMapGhostReq.value_or(mapId) != mapId) {
        mMapGhostReq.reset();
        mMapGhostRes.reset();
        mMapGhostMapId.clear();
        mMapGhostList.clear();
    }
    if (mMapMonGenId != mapId) {
        mMapMonGenId.clear();
        mMapMonGen.clear();
    }
    auto& hooks = mainRoleHooks();
    if (hooks.setMapGhostList && mMapGhostList.empty()) hooks.setMapGhostList("", plat::Value());
    own::refetchAvatar();
    if (hooks.stopAutoFight) hooks.stopAutoFight();
    if (MAIN_IS_IN_GAME) {
        plat::CCGhostManager::instance().remAllEffect();
        plat::CCGhostManager::instance().remAllSkill();
        plat::CacheManager::instance().releaseUnused(false);
    }
    alertLocalMsg(mNetMap.mName, "map");
    plat::Value pk(false);
    const plat::ValueList& ids = PKMapIds.asList();
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == mNetMap.mMapID) pk = plat::Value(int(i + 1));
    dispatchEvent(EVENT_CHANGE_MAP);
    dispatchEvent(EVENT_MOVE_END);
    dispatchEvent(EVENT_MAP_ENTER, {{"PkEnable", pk}});
    dispatchEvent(EVENT_CLOSE_PANEL, {{"str", "panel_minimap"}});
}

}  // namespace app
