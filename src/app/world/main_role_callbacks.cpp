/*
 * Connects native avatar events to the controller and carries out what follows from them. The
 * listeners look MainRole up when they fire, so they do nothing while there is no controller and
 * keep working after a reload. Action start advances pending casts, approaches and the search
 * mode, and hands 1 back to the native side when the controller took the action. Action end offers
 * nearby NPCs and players to the screens, while walk end resumes the task, the pick-up or the
 * fight. The approach flags and _pickItemDelay are shared with the frame update, which also
 * consumes waiting skills and fires the delayed pick-up.
 */
#include "src/app/world/main_role_callbacks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/file_utils.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/world/main_role.h"
#include "src/app/world/main_role_pick.h"

namespace app {

namespace w = plat::world;
namespace ev = plat::native_event;
using namespace Const;

namespace {
// A missing argument yields a shared nil value, which is static so that the returned reference
// stays valid.
const plat::Value& arg(const plat::ValueList& args, size_t i) {
    static const plat::Value nil;
    return i < args.size() ? args[i] : nil;
}

plat::PixesMainAvatar* ownAvatar() { return plat::CCGhostManager::instance().getMainAvatar(); }

// The part of the game scene's selection handler that belongs to the main role.
void onSelectSomeOne(int id) {
    if (!MainRole) return;
    auto& p = MainRole->port();
    // Selecting nothing (id 0) or the same target again leaves the change-aim flag and the last
    // target alone. setAimGhostID still runs, so even a repeated selection cancels a pending
    // approach.
    if (id != 0 && id != p.lastAimGhost()) {
        p.setChangeAimFirst(true);
        p.setLastAimGhost(id);
    }
    MainRole->setAimGhostID(id);
}

// A fly-up image on the avatar: grows, shrinks and drifts to `to`, then goes away.
void flyImage(const std::string& file, plat::Vec2 from, plat::Vec2 to, float moveSecs) {
    plat::PixesMainAvatar* avatar = ownAvatar();
    if (!avatar || !avatar->getSprite() || !plat::FileUtils::instance().isFileExist(file)) return;
    auto img = plat::Sprite::create(file);
    img->setPosition(from);
    avatar->getSprite()->addChild(img, 20);
    // The three scale steps take 0.3 + 0.2 + 0.5 = 1 second. The spawn lasts as long as its longer
    // part, so with a 1.2 second move the image goes away after 1.2 seconds.
    auto scale = plat::Sequence::create(plat::EaseIn::create(plat::ScaleTo::create(0.3f, 1.5f), 2),
                                        plat::EaseOut::create(plat::ScaleTo::create(0.2f, 1.0f), 2),
                                        plat::EaseIn::create(plat::ScaleTo::create(0.5f, 0.5f), 4));
    auto move = plat::MoveTo::create(moveSecs, to);
    // RemoveSelf must come after the spawn; without it each image would stay a child of the
    // avatar's sprite.
    img->runAction(plat::Sequence::create(plat::Spawn::create(scale, move), plat::RemoveSelf::create()));
}

// Effect id pairs of the enhancement tiers.
struct HaloTier {
    int level, pre, later;
};
constexpr HaloTier kHaloTiers[] = {{80, 1000300, 1000301},  {110, 1000400, 1000401}, {140, 1000500, 1000501},
                                   {170, 1000600, 1000601}, {190, 1000700, 1000701}, {200, 1000800, 1000801}};
}  // namespace

void registerMainRoleEvents() {
    auto& events = plat::LuaEventListener::instance();
    events.addLuaEventListener(ev::LUAEVENT_AUTOMOVE_START, "auto_move_start", [](const plat::ValueList& a) {
        if (MainRole) MainRole->auto_move_start(arg(a, 0).asInt(), arg(a, 1).asInt(), arg(a, 2).asInt());
        return plat::Value();
    });
    events.addLuaEventListener(ev::LUAEVENT_AUTOMOVE_END, "auto_move_end", [](const plat::ValueList& a) {
        if (MainRole) MainRole->auto_move_end(arg(a, 0).asInt(), arg(a, 1).asInt(), arg(a, 2).asInt());
        return plat::Value();
    });
    events.addLuaEventListener(ev::LUAEVENT_MAINROLE_ACTIONSTART, "mainrole_action_start",
                               [](const plat::ValueList& a) {
                                   // Any result other than 1 is returned as nil.
                                   int r = MainRole ? MainRole->mainrole_action_start(arg(a, 0).asInt(), ownAvatar()) : 0;
                                   return r == 1 ? plat::Value(1) : plat::Value();
                               });
    events.addLuaEventListener(ev::LUAEVENT_MAINROLE_ACTIONEND, "mainrole_action_end", [](const plat::ValueList&) {
        if (MainRole) MainRole->mainrole_action_end(ownAvatar());
        return plat::Value();
    });
    events.addLuaEventListener(ev::LUAEVENT_GHOST_DIE, "handle_ghost_die", [](const plat::ValueList& a) {
        int id = arg(a, 0).asInt();
        // The drawn ghost may already be gone; handle_ghost_die accepts null for it.
        if (MainRole) MainRole->handle_ghost_die(id, plat::CCGhostManager::instance().getPixesGhostByID(id));
        return plat::Value();
    });
    // The frame update is the game scene's to call (its frame hook), once a frame.
    // The game scene's selection does all of this and more; it is loaded first and must keep
    // its hook, so this one only stands in where the scene has not registered its own.
    if (events.listenerName(ev::LUAEVENT_SELECT_SOME_ONE) != "select_some_one") {
        events.addLuaEventListener(ev::LUAEVENT_SELECT_SOME_ONE, "select_some_one", [](const plat::ValueList& a) {
            onSelectSomeOne(arg(a, 0).asInt());
            return plat::Value();
        });
    }
}

// Index 1 releases pending casts or falls back to keepEasyAi; index 2 advances an approach or the
// search mode. Other indexes, a missing avatar or the raised flag give 0.
int MainRoleImpl::mainrole_action_start(int index, plat::PixesMainAvatar* avatar) {
    if (port().mabiFlag() || !avatar) return 0;
    if (index == 1) return actionStartIndex1();
    if (index == 2) return actionStartIndex2(avatar);
    return 0;
}

int MainRoleImpl::actionStartIndex1() {
    // A skill stored without a walk is cast here. With _moveAndUseMagic set, it belongs to
    // actionStartIndex2, which brings the avatar into range first.
    if (_moveToUseMagic && !_moveAndUseMagic) {
        int skill = *_moveToUseMagic;
        startCastSkill(skill, true);
        _moveToUseMagic.reset();
    } else if (_readyKeepAttack) {
        // The prepared attack is used up by this one call, and a waiting skill stays stored until
        // a later one.
        _readyKeepAttack = false;
    } else if (_waitSkill) {
        WaitSkill ws = *_waitSkill;
        _waitSkill.reset();
        port().useSkill(ws.type, ws.px, ws.py, 0);
        return 1;
    }
    // An approach under way, including one the cast above has just begun, must not be disturbed by
    // keepEasyAi.
    if (!_moveToNearAttack && !_moveAndUseMagic) return keepEasyAi();
    return 0;
}

int MainRoleImpl::actionStartIndex2(plat::PixesMainAvatar* avatar) {
    if (_moveAndUseMagic) {
        // A spell approach needs a living target that is not an NPC; otherwise it ends here and
        // the action is left untaken.
        auto aim = _aimGhostID > 0 ? getAimGhost(_aimGhostID) : std::nullopt;
        if (!aim || aim->mType == GHOST_NPC || aim->dead()) {
            _moveAndUseMagic = false;
            return 0;
        }
        // Refreshes mX and mY, which the distance test below compares with the target's tile.
        updateAttr();
        if (_moveToUseMagic) {
            int skill = *_moveToUseMagic;
            auto range = port().skillMaxDis(skill);
            // The cap keeps r * r within 64 bits: 3,000,000,000 squared is 9 * 10^18, just under
            // the limit. A skill without a range becomes -1.
            long long r = range ? std::clamp(*range, 0LL, 3'000'000'000LL) : -1;
            bool onTile = aim->mX == mX && aim->mY == mY;
            // Takes one more step while out of range, on the target's own tile, or when there is
            // no range. With range 5 the limit is 25: a target 3 and 4 tiles away gives 25 and is
            // cast at, one 4 and 4 away gives 32 and is walked to.
            if (onTile || r < 0 || tileDist2(mX, mY, aim->mX, aim->mY) > r * r) {
                avatar->autoMoveOneStep(avatar->findAttackPosition(_aimGhostID, 1));
            } else {
                // Both fields are cleared before the cast and again after it, so whatever the cast
                // stores in them does not restart the approach.
                _moveToUseMagic.reset();
                _moveAndUseMagic = false;
                startCastSkill(skill, true);
                _moveToUseMagic.reset();
                _moveAndUseMagic = false;
            }
        }
        return 1;
    }
    if (_moveToNearAttack) {
        auto aim = _aimGhostID > 0 ? getAimGhost(_aimGhostID) : std::nullopt;
        // A target that is gone ends the approach as a dead one does, so the search
        // mode can run on the next idle call.
        if (!aim || aim->dead()) {
            _moveToNearAttack = false;
            return 0;
        }
        if (aim->mType == GHOST_NPC) return 0;
        // When no further step is made, the approach turns into the strike. The flag is cleared
        // after doNearAttack, so a value set during the strike does not outlast it.
        if (!avatar->autoMoveOneStep(avatar->findAttackPosition(_aimGhostID))) {
            doNearAttack();
            _moveToNearAttack = false;
        }
        return 1;
    }
    // Reached only when neither approach is active, so the search mode never competes with one.
    return searchStep();
}

void MainRoleImpl::mainrole_action_end(plat::PixesMainAvatar* avatar) {
    // A delay already running is not restarted, so repeated actions on the same item do not
    // postpone its pick-up. Auto-fight is left out.
    if (!_pickItemDelay && !_autoFight && checkStandOnItem() && mainAvatarState() == w::STATE_IDLE)
        _pickItemDelay = Game::getTime() + kPickDelayAfterAction;
    if (!avatar) return;
    auto& cc = plat::NetCC::instance();
    auto& gm = plat::CCGhostManager::instance();
    const plat::NetGhost* own = cc.getMainGhost();
    int ax = avatar->PAttr(w::avatar_x).asInt(), ay = avatar->PAttr(w::avatar_y).asInt();
    auto entry = [&](const plat::NetGhost& g) {
        // pJU carries the squared tile distance, not the distance itself.
        return plat::Value(plat::ValueMap{{"pID", g.NetAttr(w::net_id)},
                                          {"pName", g.NetAttr(w::net_name)},
                                          {"pJU", static_cast<double>(tileDist2(ax, ay, g.x(), g.y()))}});
    };

    std::vector<std::pair<long long, const plat::NetGhost*>> npcs;
    for (int id : cc.getNearGhost(GHOST_NPC)) {
        const plat::NetGhost* g = cc.getGhostByID(id);
        // The NPC must be both known to the network layer and drawn on the map to be offered.
        if (!g || !gm.getPixesGhostByID(id)) continue;
        long long d = tileDist2(ax, ay, g->x(), g->y());
        if (d <= kNpcOfferReach2) npcs.push_back({d, g});
    }
    // Only the nearest NPC is offered. The stable sort keeps the order of getNearGhost for equal
    // distances, so a tie goes to the one listed first.
    std::stable_sort(npcs.begin(), npcs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The event goes out without "info" when no NPC is in reach, so listeners hear of that case
    // too.
    if (npcs.empty()) port().dispatch(EVENT_SHOW_NPC_TALK, {});
    else port().dispatch(EVENT_SHOW_NPC_TALK, {{"info", entry(*npcs.front().second)}});

    plat::ValueList players;
    // Guild names compare as text; anything else counts as no guild.
    auto guildOf = [](const plat::NetGhost* g) {
        plat::Value v = g ? g->NetAttr(w::net_guild_name) : plat::Value();
        return v.isString() ? v.asString() : std::string();
    };
    std::string ownGuild = guildOf(own);
    auto near = cc.getNearGhost(GHOST_PLAYER);
    // The limit counts the ids looked at, not the players accepted: those skipped for guild or
    // distance use it up as well.
    for (size_t i = 0; i < near.size() && i < static_cast<size_t>(kPlayerListLook); ++i) {
        const plat::NetGhost* g = cc.getGhostByID(near[i]);
        if (!g || !gm.getPixesGhostByID(near[i])) continue;
        // Guild names matter only in guild mode, where players whose guild text equals the own one
        // are left out.
        if (port().attackMode() == kGuildMode && guildOf(g) == ownGuild) continue;
        if (tileDist2(ax, ay, g->x(), g->y()) <= kPlayerListReach2) players.push_back(entry(*g));
    }
    if (players.empty()) port().dispatch(EVENT_SHOW_SELECT_ROLE, {});
    else port().dispatch(EVENT_SHOW_SELECT_ROLE, {{"info", plat::Value(std::move(players))}});
}

void MainRoleImpl::auto_move_start(int, int, int) {}

void MainRoleImpl::auto_move_end(int targetX, int targetY, int) {
    // Cleared before the early return, so the walk counts as finished even when a pick-up is
    // waiting.
    _autoMoving = false;
    // A waiting pick-up keeps the avatar where it is; firePickDelay carries on from there and
    // restarts auto-fight if it is on.
    if (_pickItemDelay) return;
    updateAttr();
    clearAvatarWalk();
    auto& cc = plat::NetCC::instance();
    auto npcs = cc.getGhostAtPos(targetX, targetY, GHOST_NPC);
    if (!npcs.empty()) {
        plat::PixesGhost* pg = plat::CCGhostManager::instance().getPixesAvatarByID(npcs.front());
        const plat::NetGhost* npc = cc.getGhostByID(npcs.front());
        // The talk is sent only if the NPC is drawn and its net record is still an NPC.
        if (pg && npc && npc->kind() == GHOST_NPC) {
            port().npcTalk(npc->id(), "100");
            // The target name would otherwise send a second talk to the same NPC.
            plat::Value name = npc->NetAttr(w::net_name);
            if (name.isString() && name.asString() == _targetNPCName) _targetNPCName.clear();
        }
    }
    MoveToContinueTask();
    if (_moveEndAutoPick && !_pickItemDelay && checkStandOnItem())
        _pickItemDelay = Game::getTime() + kPickDelayAfterWalk;
    // Fighting or picking on at once would lead away from the item underfoot, so both wait while a
    // delay is set.
    if (!_pickItemDelay) {
        if (_autoFight) doAutoFight();
        if (_autoPick) doAutoPick();
    }
    if (auto& hide = mainRoleSceneHooks().hideAutoActionAnima) hide(kAutoWalkAnima);
    port().dispatch(EVENT_MOVE_END, {});
    port().dispatch(EVENT_SHOW_FLY, {});
}

void MainRoleImpl::handle_ghost_die(int srcid, plat::PixesGhost* avatar) {
    const plat::NetGhost* dying = plat::NetCC::instance().getGhostByID(srcid);
    // The net record may be gone before the drawn ghost, so the kind comes from the record, then
    // from the avatar, and is 0 when neither exists.
    int kind = dying ? dying->kind() : avatar ? avatar->PAttr(w::avatar_type).asInt() : 0;
    if (avatar && kind != GHOST_PLAYER) avatar->remEffect("selected");
    // Only the id is cleared, not the approach flags. The next actionStartIndex2 then finds no
    // target and ends the approach itself.
    if (srcid == _aimGhostID) _aimGhostID = 0;
    // mID is 0 until updateAttr has read the own ghost, so the second test keeps id 0 from being
    // taken for the player's own death.
    if (srcid == mID && srcid != 0) {
        if (auto& hide = mainRoleSceneHooks().hideUIPlayer) hide();
        plat::CCGhostManager::instance().selectSomeOne(0);
    } else if (auto& bye = mainRoleSceneHooks().ghostMapBye) {
        bye(srcid);
    }
    if (!avatar) return;
    auto& hooks = plat::NativeHooks::instance();
    plat::Value plate(avatar->getNameSprite());
    if (kind == GHOST_MONSTER) hooks.call("show_monster_title", {srcid, plate});
    else if (kind == GHOST_PLAYER) hooks.call("show_player_title", {srcid, plate});
}

void MainRoleImpl::showSkillName(int skillId) {
    // SKILL_TYPE_YiBanGongJi shows no name, and neither does any skill while updateAttr gives no
    // avatar.
    if (skillId == SKILL_TYPE_YiBanGongJi || !updateAttr()) return;
    flyImage("fonts/skillname" + std::to_string(skillId) + ".png", {0, 150}, {-100, 300}, 1.0f);
}

void MainRoleImpl::wupinName(int typeId) {
    // A number always makes a safe file name.
    if (typeId <= 0) return;
    flyImage("picicon/" + std::to_string(typeId) + ".png", {0, -20}, {515, 125}, 1.2f);
}

void MainRoleImpl::handleQiangHuaChange(int level) {
    plat::PixesMainAvatar* avatar = updateAttr();
    if (!avatar || !avatar->getSprite()) return;
    // The old pair goes first, so a level outside the table leaves no halo. Levels must match
    // exactly: 80 adds 1000300 and 1000301, 81 adds nothing.
    avatar->remEffect("haloLater");
    avatar->remEffect("haloPre");
    for (const HaloTier& t : kHaloTiers) {
        if (t.level != level) continue;
        avatar->addEffect("haloPre", t.pre, 10, {0, 50}, 0, true);
        avatar->addEffect("haloLater", t.later, -10, {0, 50}, 0, true);
    }
}

void MainRoleImpl::checkMonKilled(int paramID) {
    const plat::NetGhost* g = plat::NetCC::instance().getGhostByID(paramID);
    const plat::NetGhost* own = plat::NetCC::instance().getMainGhost();
    std::string want = port().mainTaskTargetName();
    // An empty target name means there is nothing to compare, and a ghost the network layer no
    // longer knows cannot be matched by name.
    if (!g || !own || want.empty()) return;
    plat::Value name = g->NetAttr(w::net_name);
    if (name.isString() && name.asString() == want && own->NetAttr(w::net_bemonster).asInt64() == 1)
        port().pushLuaTable("task.task1000.onClientData", "");
}

// No weapon pairs are defined, so nothing is ever hinted.
void MainRoleImpl::checkShiftEquip() {}

void MainRoleImpl::completeCollect(int ghostId) {
    auto aim = getAimGhost(_aimGhostID);
    // Collecting stops only if the finished ghost is still the current target; a report about
    // another one changes nothing.
    if (aim && aim->mID == ghostId && port().collecting()) port().setCollecting(false);
}

bool MainRoleImpl::isMySlave(int id) {
    // updateAttr fills mID, which the owner is compared with below, so it must have succeeded at
    // least once.
    if (!_mainAvatar && !updateAttr()) return false;
    const plat::NetGhost* g = plat::NetCC::instance().getGhostByID(id);
    if (!g || g->kind() != GHOST_SLAVE) return false;
    plat::Value owner = g->NetAttr(w::net_item_owner);
    return owner.isNumber() && owner.asInt64() == mID;
}

double MainRoleImpl::getGhostDistance(const plat::NetGhost& ghost) {
    // Refreshes the own position first; if that is refused, the last known tile is used. Offsets
    // of 3 and 4 tiles give a distance of 5.
    updateAttr();
    return std::sqrt(static_cast<double>(tileDist2(mX, mY, ghost.x(), ghost.y())));
}

}  // namespace app
