/*
 * Turns taps and drags on the world into walking, target selection, ground-skill casts and talk
 * requests, and answers the native callbacks for selection, leaving entities and automatic walks.
 * A tap on an entity goes through handleGhostsTouched, which reports whether it was consumed; a
 * tap on the map arrives as an event and ends in startAutoMoveToPos. Selection made through the
 * ghost manager is applied in select_some_one, which updates aim, head and rings. Rings, click
 * marks and the centre animation are tracked in the shared View by id or weak reference, while
 * NetClient and MainRole carry the pending skills and the aim.
 */
#include "src/app/scenes/scene_game_touch.h"

#include <cstdio>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/ui/animate.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/host_bridge.h"
#include "src/app/platform_tool.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/scenes/scene_game_frame.h"
#include "src/app/scenes/scene_game_view.h"
#include "src/app/ui/UIPixesGhost.h"
#include "src/app/util_widget.h"
#include "src/app/world/main_role_services.h"
#include "src/config.h"

namespace app::scene_game {

namespace world = plat::world;

namespace {

// Offset in an entity's own space, shared by the selection ring, the cart's halo and the role's
// reported pixel position so that they line up.
const plat::Vec2 kTileCentre{33, -22};
constexpr double kTalkDistance = 2;
constexpr int kWalkNextToTarget = 3;

plat::CCGhostManager& ghosts() { return plat::CCGhostManager::instance(); }
plat::NetCC& netcc() { return plat::NetCC::instance(); }

bool mapAttached() {
    const plat::NetCCMap* map = netcc().getMap();
    return map && map->Attached;
}

// Either kind of pending ground skill counts; actOnAim then leaves the aim alone.
bool gridSkillArmed() {
    return NetClient->mSelectGridSkill.truthy() || NetClient->mCastGridSkill.truthy();
}

void selectIfSelectable(int id) {
    if (isSelectable(id)) ghosts().selectSomeOne(id);
}

// A tap on the current aim: collect it, or strike it with the default attack.
void actOnAim() {
    // With a ground skill pending the tap neither collects nor strikes, though handleGhostsTouched
    // still reports it as consumed.
    if (gridSkillArmed() || !ghosts().getMainAvatar()) return;
    if (!MainRole) return;
    auto aim = MainRole->getAimGhost(MainRole->getAimGhostID());
    if (!aim) return;
    // A monster with a collect time is not attacked: only the flag is raised here. A new
    // selection, a tap walk or the end of a drag lowers it again.
    if (aim->mType == world::GHOST_MONSTER && aim->mCollectTime > 0) MainRole->_moveToNearAttack = true;
    else MainRole->startCastSkill(MainRole->checkDefaultSkillAttack());
}

void addClickMark(plat::Vec2 screenPoint) {
    View& v = view();
    auto map = v.mapLayer.lock();
    if (!map) return;
    // Room is made before adding, so with a limit of 3 a fourth quick tap removes the oldest mark
    // first. The lock covers marks that have already gone with their map.
    while (v.clickMarks.size() >= kMaxClickMarks) {
        if (auto oldest = v.clickMarks.front().lock()) oldest->removeFromParent();
        v.clickMarks.pop_front();
    }
    auto mark = plat::Sprite::create();
    mark->setBlendAdditive(true);
    plat::Vec2 p = map->convertToNodeSpace(screenPoint);
    mark->setPosition(p.x, p.y + 10);
    std::vector<plat::SpriteFramePtr> frames;
    for (int i = 1; i <= 8; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "click_%02d", i);
        if (auto f = plat::SpriteFrameCache::instance().getSpriteFrameByName(name)) frames.push_back(f);
    }
    // Frames missing from the cache are skipped; with none at all the mark gets no animation but
    // still expires below.
    if (!frames.empty())
        mark->runAction(plat::RepeatForever::create(plat::Animate::create(plat::Animation::create(frames, 1.f / 12))));
    map->addChild(mark);
    // The map layer owns the mark; the deque holds only a weak reference.
    v.clickMarks.push_back(mark);
    plat::NodeRef ref = mark;
    // Marks share one lifetime of half a second, so they end in the order they were added and the
    // front entry is taken as this one's. The callback holds a weak reference because the mark
    // owns the action, and a strong one would keep the mark alive through itself.
    mark->runAction(plat::Sequence::create(plat::DelayTime::create(0.5f), plat::CallFunc::create([ref] {
        auto& marks = view().clickMarks;
        if (!marks.empty()) marks.pop_front();
        if (auto m = ref.lock()) m->removeFromParent();
    })));
}

void onMapTouched(const plat::Value& event) {
    const plat::Value& pos = event.get("pos");
    // An event without numeric x and y is dropped before any state changes.
    if (!pos.isMap() || !pos.get("x").isNumber() || !pos.get("y").isNumber()) return;
    const plat::Vec2 point{float(pos.get("x").asNumber()), float(pos.get("y").asNumber())};
    // Must be set before the walk starts: mainrole_auto_move reads it to leave out the walking
    // animation for a tapped walk, then clears it.
    view().mapTapped = true;
    if (MainRole) {
        MainRole->stopAutoDart();
        MainRole->_targetNPCName = "";
    }
    UISceneGame.startAutoMoveToPos(point);
    addClickMark(point);
}

// The slot is passed by reference and zeroed even when the entity can no longer be found, so a
// stale id is not kept.
void clearRing(int& slot) {
    if (slot)
        if (auto* g = ghosts().getPixesGhostByID(slot)) g->remEffect("selected");
    slot = 0;
}

// Talks when the target is within kTalkDistance, limit included, and otherwise walks to it on the
// current map. The caller passes a non-null entity of kind NPC or neutral.
void talkOrWalk(int id, plat::PixesGhost* entity, int kind) {
    plat::NetGhost* target = netcc().getGhostByID(id);
    std::optional<double> distance;
    // The distance is measured only after updateAttr succeeds. If it stays empty the target counts
    // as out of reach, so the role walks instead of talking.
    if (target && MainRole && MainRole->updateAttr()) distance = MainRole->getGhostDistance(*target);
    if (distance && *distance <= kTalkDistance) {
        if (kind == world::GHOST_NPC) {
            npcTalk(id, "100");
        } else {
            // Neutral entities do not use npcTalk; their talk request is pushed as JSON with the
            // entity's id and name.
            plat::Value body = plat::Value::map();
            body.set("actionid", "talk");
            body.set("pid", id);
            body.set("name", entity->NetAttr(world::net_name).toString());
            NetClient->PushLuaTable("mon.menpaiNeutral.onTalk999", body.toJson());
        }
        return;
    }
    plat::NetGhost* g = netcc().getGhostByID(id);
    if (g && MainRole) MainRole->startAutoMoveToMap(NetClient->mNetMap.mMapID.toString(), g->x(), g->y(), kWalkNextToTarget);
}

// Applies a new selection: aim bookkeeping first, then talk or head display by kind, and the ring
// last. At least one of figure and drawn is non-null.
void gainSelection(int id, int kind, plat::PixesGhost* figure, plat::PixesGhost* drawn) {
    // Selecting the same entity again leaves mChangeAimFirst as it is; only a different id raises
    // it.
    if (NetClient->mLastAimGhost != id) {
        NetClient->mLastAimGhost = id;
        NetClient->mChangeAimFirst = true;
    }
    if (MainRole) MainRole->_moveToNearAttack = false;
    View& v = view();
    // NPCs and neutrals are talked to and do not become the aim. Items skip both branches and get
    // only a ring. Other kinds become the aim even when their head is hidden.
    if (kind == world::GHOST_NPC || kind == world::GHOST_NEUTRAL) {
        talkOrWalk(id, drawn ? drawn : figure, kind);
    } else if (kind != world::GHOST_ITEM) {
        v.lastSelectedKind = kind;
        if (kind == world::GHOST_PLAYER || kind == world::GHOST_MONSTER || kind == world::GHOST_THIS)
            UISceneGame.showUIPlayer(id);
        else
            UISceneGame.hideUIPlayer();
        if (MainRole) MainRole->setAimGhostID(id);
    }
    // NPCs have their own ring slot, so selecting an NPC after monster 12 leaves the monster's
    // ring; selecting monster 15 next removes it. Neutrals share the slot with monsters, players
    // and items.
    int& slot = kind == world::GHOST_NPC ? v.npcRingId : v.otherRingId;
    clearRing(slot);
    // The ring needs both lookups to succeed. Otherwise the slot keeps the 0 that clearRing left,
    // meaning no ring.
    if (figure && drawn) {
        slot = id;
        drawn->addEffect("selected", kRingEffect, -10, kTileCentre, 4);
    }
}

// Two touch rectangles for one cloth id; a point in either of them counts as a hit.
struct SpecialTouch {
    int cloth;
    plat::Rect bottom, body;
};

// The returned pointer refers to a static table and stays valid; null means the cloth has no
// special rectangles.
const SpecialTouch* specialTouchOf(int cloth) {
    static const SpecialTouch table[] = {
        {41072, {31, 23, 204, 150}, {54, 143, 133, 234}},
        {42024, {31, 23, 150, 100}, {54, 143, 100, 150}},
    };
    for (const auto& row : table)
        if (row.cloth == cloth) return &row;
    return nullptr;
}

// All four edges are included: origin (31, 23) with size 204 by 150 accepts x from 31 to 235 and y
// from 23 to 173.
bool inside(const plat::Rect& r, float x, float y) {
    return x >= r.origin.x && y >= r.origin.y && x <= r.origin.x + r.size.width && y <= r.origin.y + r.size.height;
}

}  // namespace

bool isSelectable(int id) {
    // Without a main role the slave test is skipped and only the id is checked.
    if (id <= 0 || (MainRole && MainRole->isMySlave(id))) return false;
    plat::NetGhost* g = netcc().getGhostByID(id);
    if (!g) return false;
    const int kind = g->kind();
    // Tested before the dead check, so a collectable monster stays selectable even when it is
    // marked dead.
    if (kind == world::GHOST_MONSTER && g->NetAttr(world::net_collecttime).asNumber() > 0) return true;
    if ((kind == world::GHOST_PLAYER || kind == world::GHOST_MONSTER) && g->NetAttr(world::net_dead).truthy()) return false;
    return true;
}

std::optional<std::pair<int, int>> tileUnder(plat::Vec2 screenPoint) {
    auto map = view().mapLayer.lock();
    if (!map) return std::nullopt;
    return netcc().pixesPosToLogicPos(map->convertToNodeSpace(screenPoint));
}

std::vector<int> touchedGhosts(plat::Vec2 screenPoint, int kind) {
    const plat::NodePtr& layer = ghosts().getLivingLayer();
    if (!layer) return {};
    std::vector<int> out;
    for (int id : ghosts().isTouchGhosts(layer->convertToNodeSpace(screenPoint))) {
        plat::NetGhost* g = netcc().getGhostByID(id);
        // An id without network data gets kind 0 and is therefore returned only when the caller
        // asks for any kind.
        const int k = g ? g->kind() : 0;
        if (kind == 0 || k == kind) out.push_back(id);
    }
    return out;
}

// A selected value of 0 removes the selection from the entity; any other value applies it.
void select_some_one(int selected, plat::PixesGhost* entity) {
    if (!entity) return;
    // The network attribute wins when it is numeric; the entity's own id is the fallback. The kind
    // below is chosen the same way.
    const int id = entity->NetAttr(world::net_id).isNumber() ? entity->NetAttr(world::net_id).asInt() : entity->id();
    plat::PixesGhost* figure = ghosts().getPixesAvatarByID(id);
    plat::PixesGhost* drawn = ghosts().getPixesGhostByID(id);
    if (!figure && !drawn) return;
    const int kind = entity->NetAttr(world::net_type).isNumber() ? entity->NetAttr(world::net_type).asInt() : entity->ghostKind();
    if (selected == 0) {
        if (figure) figure->remEffect("selected");
        if (kind == world::GHOST_ITEM && drawn) drawn->remEffect("selected");
        // The aim is dropped only while it is still this entity, so deselecting an old target
        // after a new one was aimed at does not lose the new aim.
        if (MainRole && MainRole->getAimGhostID() == id) MainRole->setAimGhostID(0);
        return;
    }
    gainSelection(id, kind, figure, drawn);
}

void ghost_map_meet(int) {}

// Cleans up after an entity that leaves view: head display, selection, aim and stored buffs, each
// only where it concerns this id, except that the head is also hidden when it shows nobody.
void ghost_map_bye(int id) {
    View& v = view();
    if (v.shownId == 0) {
        UISceneGame.hideUIPlayer();
    } else if (id == v.shownId) {
        UISceneGame.hideUIPlayer();
        ghosts().selectSomeOne(0);
    }
    // The aim is tested separately from the shown head because the two ids can differ.
    if (MainRole && id == MainRole->getAimGhostID()) {
        MainRole->setAimGhostID(0);
        if (auto root = view().headRoot.lock()) root->setVisible(false);
        NetClient->dispatchEvent(EVENT_EXTEND_VISIBLE, {{"visible", plat::Value(true)}});
    }
    NetClient->mNetBuff.erase(id);
}

// Relabels names on the chiwooBattle map only. Team 1 gets its prefix in red, team 2 its prefix in
// blue, and any other team a plain red name.
void after_add_net_ghost(int id) {
    if (NetClient->mNetMap.mMapID.toString() != "chiwooBattle") return;
    plat::NetGhost* g = netcc().getGhostByID(id);
    plat::PixesGhost* drawn = UIPixesGhost::getPixesGhost(id);
    if (!g || !drawn) return;
    plat::NodePtr plate = drawn->getNameSprite();
    auto label = plate ? std::dynamic_pointer_cast<plat::Text>(plate->findByName("mNameLabel")) : nullptr;
    if (!label) return;
    const int team = g->NetAttr(world::net_teamid).isNumber() ? g->NetAttr(world::net_teamid).asInt() : 0;
    const std::string prefix = team == 1 ? "<蚩尤>" : team == 2 ? "<轩辕>" : "";
    label->setTextColor(team == 2 ? plat::Color4B(0, 0, 255, 255) : plat::Color4B(255, 0, 0, 255));
    // Built from the network name, not from the label's current text, so a repeated call does not
    // stack prefixes.
    label->setString(prefix + g->NetAttr(world::net_name).toString());
    util::updateNamePos(plate);
}

// State 0 ends an automatic walk and any other state starts or updates one.
void mainrole_auto_move(int state, int tx, int ty) {
    View& v = view();
    if (state == 0) {
        game.isAutoMove = false;
        UISceneGame.hideAutoActionAnima(kWalkAnima);
        game.aimPos.reset();
        return;
    }
    game.isAutoMove = true;
    // The walking animation is left out for walks begun by a map tap and during automatic
    // fighting.
    if (!v.mapTapped && !(MainRole && MainRole->_autoFight)) UISceneGame.showAutoActionAnima(kWalkAnima);
    v.mapTapped = false;
    // The pair (0, 0) means no destination was given and keeps the previous aimPos; (0, 5) is a
    // real cell.
    if (tx != 0 || ty != 0) game.aimPos = CellPos{tx, ty};
}

// True only for cloths in the table, unless the host reports the review channel's tag together
// with the one version named here. Without a host bridge the table alone decides.
bool check_touch_pos(int, int cloth) {
    if (!specialTouchOf(cloth)) return false;
    if (auto host = std::dynamic_pointer_cast<HostBridge>(PlatformTool)) {
        if (host->getConfigString("platform_tag") == config::TOUCH_REVIEW_CHANNEL_TAG &&
            host->getConfigString("version_code") == "0.6.3")
            return false;
    }
    return true;
}

bool handleTouchPixels(int cloth, float x, float y) {
    const SpecialTouch* row = specialTouchOf(cloth);
    return row && (inside(row->bottom, x, y) || inside(row->body, x, y));
}

void subscribeTouchEvents(EventProxy& proxy) {
    proxy.addEventListener(EVENT_MAP_TOUCHED, onMapTouched);
    // Only the references are forgotten here; the mark nodes are not removed.
    proxy.addEventListener(EVENT_MAP_ENTER, [](const plat::Value&) { view().clickMarks.clear(); });
}

}  // namespace app::scene_game

namespace app {

using namespace scene_game;

// Priority under the finger is the current aim, then an item, then a monster, then a player. With
// monster 12 and item 30 at the same point, the tap acts on 12 if it is the aim and otherwise
// walks to the item. True means the tap is consumed, even if the entity could not be selected.
bool UISceneGameImpl::handleGhostsTouched(plat::Vec2 point) {
    if (!mapAttached()) return false;
    auto firstOf = [&](int kind) {
        auto ids = touchedGhosts(point, kind);
        return ids.empty() ? 0 : ids.front();
    };
    const int monster = firstOf(world::GHOST_MONSTER), player = firstOf(world::GHOST_PLAYER);
    const std::vector<int> items = touchedGhosts(point, world::GHOST_ITEM);
    if (monster || player || !items.empty()) {
        const int aim = MainRole ? MainRole->getAimGhostID() : 0;
        if (aim && (monster == aim || player == aim)) {
            actOnAim();
        } else if (!items.empty()) {
            startAutoMoveToPos(point);
            // Walking onto the item picks it up when the controller arrives.
            ghosts().selectSomeOne(items.front());
        } else {
            selectIfSelectable(monster ? monster : player);
        }
        return true;
    }
    // Reached only when no monster, player or item was hit. A single entity is selected if
    // allowed; among several none is chosen, and the result only tells whether one of them is
    // selectable.
    const std::vector<int> any = touchedGhosts(point, 0);
    if (any.size() == 1) {
        selectIfSelectable(any.front());
        return true;
    }
    for (int id : any)
        if (isSelectable(id)) return true;
    return false;
}

void UISceneGameImpl::handleGridSkillTouched(plat::Vec2 point) {
    auto tile = tileUnder(point);
    if (!tile) return;
    // mCastGridSkill takes precedence and stays set, so it serves further taps. mSelectGridSkill
    // serves one tap: its id is read first and the field is then cleared.
    if (NetClient->mCastGridSkill.truthy()) {
        if (MainRole) MainRole->pushGridSkillWait(NetClient->mCastGridSkill.asInt(), tile->first, tile->second);
    } else if (NetClient->mSelectGridSkill.truthy()) {
        const int skill = NetClient->mSelectGridSkill.asInt();
        NetClient->mSelectGridSkill = plat::Value();
        if (MainRole) MainRole->pushGridSkillWait(skill, tile->first, tile->second);
    }
}

void UISceneGameImpl::startAutoMoveToPos(plat::Vec2 point) {
    auto tile = tileUnder(point);
    auto* avatar = ghosts().getMainAvatar();
    // Checked before anything is stopped, so a tap that cannot start a walk does not interrupt
    // automatic fighting.
    if (!tile || !avatar) return;
    if (MainRole) {
        MainRole->_moveToNearAttack = false;
        MainRole->stopAutoFight();
    }
    avatar->startAutoMoveToPos(tile->first, tile->second);
}

void UISceneGameImpl::findingTouchMove(plat::Vec2 point) {
    auto* avatar = ghosts().getMainAvatar();
    auto tile = tileUnder(point);
    if (!avatar || !tile) return;
    if (MainRole) MainRole->_targetNPCName = "";
    // Stays set during the drag until findingTouchEnd clears it.
    NetClient->actionMoving = true;
    if (MainRole) {
        MainRole->stopAutoDart();
        MainRole->stopAutoFight();
    }
    // Steering: one step at a time toward the dragged point.
    avatar->autoMoveOneStep(*tile);
}

void UISceneGameImpl::findingTouchEnd(plat::Vec2 point) {
    auto* avatar = ghosts().getMainAvatar();
    if (!avatar || !view().mapLayer.lock()) return;
    if (MainRole) {
        MainRole->_moveToNearAttack = false;
        MainRole->stopAutoFight();
    }
    NetClient->actionMoving = false;
}

// World position of the main avatar's tile centre, or nothing without the avatar or the map layer.
std::optional<plat::Vec2> UISceneGameImpl::get_mainrole_pixespos() const {
    auto* avatar = ghosts().getMainAvatar();
    if (!avatar || !view().mapLayer.lock()) return std::nullopt;
    return avatar->convertToWorldSpace(kTileCentre);
}

void UISceneGameImpl::showAutoActionAnima(int id) {
    View& v = view();
    auto scene = sceneNode();
    // An animation that is already showing is left running instead of being restarted.
    if (id == v.autoAnimId || !scene) return;
    auto holder = v.autoHolder.lock();
    auto sprite = v.autoSprite.lock();
    // The holder and sprite are built on first use and then reused; the scene owns them and the
    // view keeps weak references.
    if (!holder || !sprite) {
        holder = plat::Widget::create();
        const plat::Size s = plat::Director::instance().getWinSize();
        holder->setPosition(s.width / 2, s.height / 2 - 80);
        sprite = plat::Sprite::create();
        holder->addChild(sprite);
        scene->addChild(holder, 0);
        v.autoHolder = holder;
        v.autoSprite = sprite;
    }
    holder->setVisible(false);
    sprite->stopAllActions();
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, id, 4, 0);
    if (!anim) return;
    // Recorded only once the animation exists, so an id that failed to load is looked up again on
    // the next call.
    v.autoAnimId = id;
    holder->setVisible(true);
    sprite->runAction(plat::RepeatForever::create(anim));
}

void UISceneGameImpl::hideAutoActionAnima(int id) {
    View& v = view();
    // Only the id on show can be hidden: the end of a walk asks for 50004 and leaves a running
    // 50005 alone. Id 0 is refused because it would match the idle state.
    if (id != v.autoAnimId || id == 0) return;
    if (auto holder = v.autoHolder.lock()) holder->setVisible(false);
    NetClient->dispatchEvent(EVENT_SHOW_FLY);
    if (auto sprite = v.autoSprite.lock()) sprite->stopAllActions();
    v.autoAnimId = 0;
}

void UISceneGameImpl::showDartHalo(int kind, plat::PixesGhost* avatar) {
    if (kind != world::GHOST_DART || !avatar || !MainRole) return;
    auto* main = ghosts().getMainAvatar();
    const plat::Value owner = avatar->NetAttr(world::net_item_owner);
    // The fallback of -1 stands for a cart without a numeric owner.
    const int ownerId = owner.isNumber() ? owner.asInt() : -1;
    if (!main || ownerId != main->id()) return;
    auto alive = view().aliveLayer.lock();
    // The child's name doubles as the guard against a second halo on the layer.
    if (!alive || alive->getChildByName("dartHalo")) return;
    auto halo = plat::ImageView::create("needload/img_dart_halo.png");
    halo->setName("dartHalo");
    halo->setPosition(avatar->getPosition() + kTileCentre);
    alive->addChild(halo, -1);
}

}  // namespace app
