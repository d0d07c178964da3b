/*
 * Creates the controller of the player's avatar, holds its state and advances it once per update
 * call. createMainRole builds the instance and points the native hooks at it; the hooks read
 * MainRole when they run, so they follow a replacement. updateAttr copies the own ghost's id,
 * position and job into the record, and the other operations work from those copies. update ends
 * overdue collecting, acts for a living avatar, or resets the record once on death, and then moves
 * the dart halo and fires a due pick-up.
 */
#include "src/app/world/main_role.h"

#include "platform/core/lua_event_listener.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_constants.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/native_events.h"
#include "src/app/world/main_role_hangup.h"
#include "src/app/world/main_role_walk.h"

namespace app {

namespace w = plat::world;

MainRoleImpl* MainRole = nullptr;

namespace {
std::unique_ptr<MainRoleImpl> gMainRole;
constexpr float kTileWidth = 66, kTileHeight = 44;
// Potions are looked at when strictly more than this has passed since the last look.
constexpr double kPotionGapMs = 500;
}  // namespace

// The coordinates are widened before the subtraction, which could overflow in int. Tiles (10,10)
// and (13,14) give 9 + 16 = 25, so callers compare the result with a squared reach.
long long tileDist2(int ax, int ay, int bx, int by) {
    long long dx = static_cast<long long>(ax) - bx, dy = static_cast<long long>(ay) - by;
    return dx * dx + dy * dy;
}

bool AimGhost::dead() const { return isSet(ghost->NetAttr(w::net_dead)); }

MainRoleImpl::MainRoleImpl(std::unique_ptr<MainRolePort> port) : mPort(port ? std::move(port) : makeNetClientPort()) {}

MainRoleImpl* createMainRole(std::unique_ptr<MainRolePort> port) {
    // The global is null while the old controller is destroyed and the new one built, so a hook
    // running in between finds none instead of a dying object.
    MainRole = nullptr;
    gMainRole = std::make_unique<MainRoleImpl>(std::move(port));
    MainRole = gMainRole.get();
    MainRole->initVar();
    gameHooks().mainRoleInitVar = [] {
        if (MainRole) MainRole->initVar();
    };
    // Asking for the avatar also refreshes the controller's copies. The answer is null whenever
    // updateAttr refuses, even if the own ghost exists.
    nativeWorldHooks().getMainAvatar = []() -> const plat::NetGhost* {
        if (!MainRole || !MainRole->updateAttr()) return nullptr;
        return plat::NetCC::instance().getMainGhost();
    };
    nativeWorldHooks().setStatus = [](const plat::Value& id, const plat::Value& dura, const plat::Value& param) {
        if (MainRole) MainRole->setStatus(id.asInt(), dura.asInt(), param);
    };
    registerMainRoleEvents();
    return MainRole;
}

void destroyMainRole() {
    MainRole = nullptr;
    gMainRole.reset();
}

plat::PixesMainAvatar* MainRoleImpl::updateAttr() {
    // With this flag up the call returns null but leaves the handle and the copied attributes as
    // they were.
    if (port().mabiFlag()) return nullptr;
    // The handle is taken again each time: the ghost manager owns the avatar and may
    // replace it at any map enter.
    _mainAvatar = plat::CCGhostManager::instance().getMainAvatar();
    if (!_mainAvatar) return nullptr;
    const plat::NetGhost* own = plat::NetCC::instance().getMainGhost();
    // The avatar can exist before its net ghost does; the copies then keep their last values.
    if (!own) return _mainAvatar;
    mID = own->NetAttr(w::net_id).asInt();
    mX = own->x();
    mY = own->y();
    mDir = own->NetAttr(w::net_dir).asInt();
    mJob = own->NetAttr(w::net_job).asInt();
    return _mainAvatar;
}

// Stops the running modes and forgets targets, waits and map lists. A death reset passes true,
// which keeps the three dart sprites; any other reset releases them too.
void MainRoleImpl::initVar(bool isDead) {
    _aimGhostID = 0;
    _lastAimID = 0;
    _mainAvatar = nullptr;
    _moveToNearAttack = false;
    _aiKeepAttack = false;
    _readyKeepAttack = false;
    _waitSkill.reset();
    _autoFight = false;
    _autoPick = false;
    _aiStartPos.reset();
    _autoMoving = false;
    _moveAndFinding = false;
    _autoItemTime = 0;
    _targetNPCName.clear();
    _moveEndAutoPick = false;
    _pickItemDelay.reset();
    _curMap.clear();
    _mapMonGen.clear();
    _runToIndex.reset();
    _mapGhostList.clear();
    _findToGhostId.reset();
    needCheckPickItem = false;
    _lowHpReturnSent = false;
    if (!isDead) {
        mDartSprite.reset();
        mDartHalo.reset();
        mDartClothSprite.reset();
    }
}

// Changing the target also cancels the approaches meant for the old one. Code that wants to walk
// to the new target must set its approach flags after this call, or they are lost.
void MainRoleImpl::setAimGhostID(int aimid) {
    _aimGhostID = aimid;
    _moveAndUseMagic = false;
    _moveToUseMagic.reset();
    _moveToNearAttack = false;
    _readyKeepAttack = false;
}

std::optional<AimGhost> MainRoleImpl::getAimGhost(int ghostID) {
    plat::NetGhost* g = plat::NetCC::instance().getGhostByID(ghostID);
    if (!g) return std::nullopt;
    AimGhost a;
    a.ghost = g;
    a.mX = g->x();
    a.mY = g->y();
    a.mType = g->kind();
    a.mID = g->id();
    a.mCollectTime = g->NetAttr(w::net_collecttime).asInt64();
    a.mHp = g->NetAttr(w::net_hp).asInt64();
    return a;
}

void MainRoleImpl::setMapGhostList(const std::string& mapId, const plat::Value& list) {
    // A list for another map is dropped and the current one stays. A list for this map replaces
    // the old one, even when it turns out empty.
    if (mapId != port().currentMapId()) return;
    _curMap = mapId;
    _mapGhostList.clear();
    auto read = [&](const plat::Value& e) {
        if (!e.isMap()) return;
        ListedGhost g{e["id"].asInt(), e["x"].asInt(), e["y"].asInt(), e["gtype"].asInt()};
        // Ids of 0 or below are skipped. Once the map holds kMaxListedGhosts entries, further
        // records are ignored; before that, a repeated id overwrites the earlier record.
        if (g.id > 0 && _mapGhostList.size() < kMaxListedGhosts) _mapGhostList[g.id] = g;
    };
    if (list.isList())
        for (const auto& e : list.asList()) read(e);
    else if (list.isMap())
        for (const auto& [k, e] : list.asMap()) read(e);
}

void MainRoleImpl::setMapGhostList() { _mapGhostList.clear(); }

void MainRoleImpl::setStatus(int, int, const plat::Value&) {}

int MainRoleImpl::mainAvatarState() {
    return _mainAvatar ? _mainAvatar->PAttr(w::avatar_state).asInt() : -1;
}

void MainRoleImpl::clearAvatarWalk() {
    if (_mainAvatar) _mainAvatar->clearAutoMove();
}

// Expects _mainAvatar to have been set by updateAttr: without a handle the role counts as not
// alive. Collecting, the dart halo and the pick delay are handled whether the avatar lives or not.
void MainRoleImpl::update() {
    ++mUpdates;
    double now = Game::getTime();
    if (port().collecting() && now > port().collectDeadline()) port().setCollecting(false);

    const plat::NetGhost* own = _mainAvatar ? plat::NetCC::instance().getMainGhost() : nullptr;
    bool alive = own && !isSet(own->NetAttr(w::net_dead));
    if (alive) {
        if (now - _autoItemTime > kPotionGapMs) {
            _autoItemTime = now;
            autoUseItem();
        }
        if (mainAvatarState() == w::STATE_IDLE) {
            if (_waitSkill) {
                // The wait is copied and cleared before the cast, so one stored skill is sent
                // once. A stored skill goes ahead of the automatic skills, and keepEasyAi runs
                // only if neither applied.
                WaitSkill ws = *_waitSkill;
                _waitSkill.reset();
                port().useSkill(ws.type, ws.px, ws.py, 0);
            } else if (!autoSkillCheckAndCast()) {
                keepEasyAi();
            }
            // Auto-fight takes priority over the task walk. The walk to the named NPC resumes only
            // while no walk, kept attack or prepared attack is under way.
            if (_autoFight) {
                if (port().skillCdReady(getAiSkill())) doAutoFight();
            } else if (!_autoMoving && !_aiKeepAttack && !_readyKeepAttack && !_targetNPCName.empty()) {
                MoveToContinueTask();
            }
        }
        _isDead = false;
    } else if (_isDead != true) {
        _isDead = true;
        deathReset();
    }
    updateDartHalo();
    firePickDelay(now);
}

void MainRoleImpl::deathReset() {
    // The HUD would otherwise keep showing hang-up and auto-pick as running.
    bool fought = _autoFight, picked = _autoPick;
    initVar(true);
    if (fought) {
        if (auto& hide = mainRoleSceneHooks().hideAutoActionAnima) hide(kHangUpAnima);
        port().dispatch(EVENT_QUICKBUTTON_STATE, {{"key", "fight"}, {"state", "stop"}});
    }
    if (picked) port().dispatch(EVENT_QUICKBUTTON_STATE, {{"key", "pick"}});
    // initVar dropped the handle; without taking it again, update could not notice that the avatar
    // is alive once more.
    _mainAvatar = updateAttr();
    if (auto& hide = mainRoleSceneHooks().hideUIPlayer) hide();
}

void MainRoleImpl::updateDartHalo() {
    if (mDartSprite && mDartSprite->getParent()) {
        if (mDartHalo) {
            plat::Vec2 p = mDartSprite->getPosition();
            // The halo sits half a tile from the sprite: 33 added to x and 22 taken from y, so a
            // sprite at (100, 200) puts it at (133, 178).
            mDartHalo->setPosition(p.x + kTileWidth * 0.5f, p.y - kTileHeight * 0.5f);
            if (mDartClothSprite) mDartHalo->setOpacity(mDartClothSprite->getOpacity());
        }
    } else if (mDartHalo) {
        mDartHalo->removeFromParent();
        mDartHalo.reset();
    }
}

void MainRoleImpl::firePickDelay(double now) {
    if (!_pickItemDelay || now < *_pickItemDelay) return;
    // Picks up first, then clears the delay, and only then restarts auto-fight, because a delay
    // still set makes auto_move_end return early.
    pickUpItemUnderFoot();
    _moveEndAutoPick = false;
    _pickItemDelay.reset();
    if (_autoFight) startAutoFight(kTagAfterPick);
}

}  // namespace app
