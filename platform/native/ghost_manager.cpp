/*
 * Mirrors the net client's entities as drawable ghosts and keeps their motion, visibility and
 * selection in step. The handlers create, change and drop entries of one id table; steps and
 * actions put ids on a moving list, which the frame update advances and thins out. The own avatar
 * sits in the same table and is also reached through a raw pointer, which is nulled when its entry
 * is removed. Handlers place a ghost first and cull it after, since culling judges its box at the
 * new position.
 */
#include "platform/native/ghost_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"

namespace plat {

using namespace world;
namespace ev = native_event;

namespace {
// Tiles around a touched tile whose ghosts' boxes may reach it: the tallest box is
// 110 pixels high, so small tiles need a wider look.
int touchReach() {
    const NetCCMap* map = NetCC::instance().getMap();
    int tile = map ? std::min(map->grid.tileWidth(), map->grid.tileHeight()) : MapGrid::kDefaultTile;
    // Integer division: 48-pixel tiles give 1 + 120 / 48 = 3, 16-pixel tiles give 8. The inner max
    // avoids dividing by a zero tile size.
    return std::clamp(1 + 120 / std::max(1, tile), 1, 32);
}
}  // namespace

CCGhostManager& CCGhostManager::instance() {
    // Allocated once and never deleted, so its destructor does not run at exit among other
    // statics.
    static CCGhostManager& gm = *new CCGhostManager;
    return gm;
}

CCGhostManager::CCGhostManager() {
    mLayer = Node::create();
    mLayer->setName("livingLayer");
}

PixesGhost* CCGhostManager::getPixesGhostByID(int id) const {
    auto it = mGhosts.find(id);
    return it == mGhosts.end() ? nullptr : it->second.get();
}

PixesGhost* CCGhostManager::getPixesAvatarByID(int id) const {
    PixesGhost* g = getPixesGhostByID(id);
    return g && g->isAvatar() ? g : nullptr;
}

void CCGhostManager::selectSomeOne(int id) {
    PixesGhost* g = id ? getPixesGhostByID(id) : nullptr;
    if (id && !g) log::debug("CCGhostManager: selection of an entity not in view; nobody is selected");
    if (PixesGhost* old = getPixesGhostByID(mSelected)) old->setSelected(false);
    mSelected = g ? id : 0;
    if (g) g->setSelected(true);
    // Nothing is written after the callback, so a selection it makes is the one that stays.
    LuaEventListener::instance().raise(ev::LUAEVENT_SELECT_SOME_ONE,
                                       {mSelected, g ? Value(g->self()) : Value()});
}

// Turns the point into a tile, gathers the ids around it and keeps those whose own box holds the
// point. Culled ghosts have no parent and cannot be hit.
std::vector<int> CCGhostManager::isTouchGhosts(Vec2 point) const {
    auto [tx, ty] = NetCC::instance().pixesPosToLogicPos(point);
    std::vector<PixesGhost*> hit;
    for (int id : NetCC::instance().getGhostsAroundPos(tx, ty, 0, touchReach())) {
        PixesGhost* g = getPixesGhostByID(id);
        if (g && g->getParent() && g->isVisible() && g->touchBox().contains(point)) hit.push_back(g);
    }
    // getGhostsAroundPos gave enter order within a ring; the front row draws on top.
    std::stable_sort(hit.begin(), hit.end(), [](PixesGhost* a, PixesGhost* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
        const NetGhost* ga = NetCC::instance().getGhostByID(a->id());
        const NetGhost* gb = NetCC::instance().getGhostByID(b->id());
        return ga && gb && ga->enterSeq() > gb->enterSeq();
    });
    std::vector<int> ids;
    for (PixesGhost* g : hit) ids.push_back(g->id());
    return ids;
}

int CCGhostManager::isTouchGhost(Vec2 point) const {
    auto ids = isTouchGhosts(point);
    return ids.empty() ? 0 : ids.front();
}

void CCGhostManager::foreachGhosts(const std::string& hookName, int kind) {
    std::vector<int> ids = NetCC::instance().getNearGhost(kind);
    if (mMain && (kind == 0 || kind == GHOST_THIS)) ids.insert(ids.begin(), mMain->id());
    for (int id : ids) {
        PixesGhost* g = getPixesGhostByID(id);
        // The hook may remove ghosts: each is looked up again.
        if (g) NativeHooks::instance().call(hookName, {g->ghostKind(), Value(g->self())});
    }
}

void CCGhostManager::updatePlayerName() {
    std::vector<int> ids = NetCC::instance().getNearGhost(GHOST_PLAYER);
    if (mMain) ids.insert(ids.begin(), mMain->id());
    for (int id : ids)
        if (PixesGhost* g = getPixesGhostByID(id)) g->updateName(true);
}

// Each of these setters re-applies the whole set to the displayed ghosts; one that enters later
// gets it in onGhostEnter.
void CCGhostManager::setHideSlave(bool b) { mSwitches.hideSlave = b; applyDisplayToAll(); }
void CCGhostManager::setHideGuildPlayer(bool b) { mSwitches.hideGuildPlayer = b; applyDisplayToAll(); }
void CCGhostManager::setHideAllPlayer(bool b) { mSwitches.hideAllPlayer = b; applyDisplayToAll(); }
void CCGhostManager::setHideWing(bool b) { mSwitches.hideWing = b; applyDisplayToAll(); }
void CCGhostManager::setHidePlayerTitle(bool b) { mSwitches.hidePlayerTitle = b; applyDisplayToAll(); }
void CCGhostManager::setHideShadow(bool b) { mSwitches.hideShadow = b; applyDisplayToAll(); }
void CCGhostManager::setHideEffect(bool b) { mSwitches.hideEffect = b; applyDisplayToAll(); }

std::string CCGhostManager::ownGuild() const {
    if (!mMain) return "";
    Value g = mMain->NetAttr(net_guild_name);
    return g.isString() ? g.asString() : "";
}

void CCGhostManager::applyDisplayToAll() {
    std::string guild = ownGuild();
    for (auto& [id, g] : mGhosts) g->applyDisplay(mSwitches, guild);
}

void CCGhostManager::remAllEffect() {
    for (auto& [id, g] : mGhosts) g->remAllEffect();
}

void CCGhostManager::remAllSkill() {
    for (auto& [id, g] : mGhosts) g->remAllSkill();
}

void CCGhostManager::remAllPixesGhost() {
    // A walk that ends with its avatar still reports its stop.
    if (mMain) mMain->clearAutoMove();
    for (auto& [id, g] : mGhosts) g->removeFromParent();
    mGhosts.clear();
    mMoving.clear();
    mMain = nullptr;
    mSelected = 0;
}

// The living layer and the frame hook stay in place for the ghosts that enter next.
void CCGhostManager::reset() {
    remAllPixesGhost();
    mHasView = false;
    mCulledFor = Rect();
    mSwitches = DisplaySwitches{};
}

double CCGhostManager::stepMsOf(const NetGhost& g, bool run) const {
    Value speed = g.NetAttr(net_speed);
    double ms = speed.isNumber() ? speed.asNumber() : PixesMainAvatar::kDefaultStepMs;
    // The negated test also catches NaN, which gets the default. The range is for walking; running
    // halves the time afterwards, so a run step can be shorter than kMinStepMs.
    if (!(ms >= PixesMainAvatar::kMinStepMs && ms <= PixesMainAvatar::kMaxStepMs)) ms = PixesMainAvatar::kDefaultStepMs;
    return run ? ms / 2 : ms;
}

void CCGhostManager::update(double nowMs) {
    // Only ghosts with something under way are visited, not every ghost in view.
    size_t keep = 0;
    // Compacts the list in place: with 5, 7, 9 listed and 7 finished, 9 moves into the slot of 7
    // and the resize leaves 5, 9.
    for (size_t i = 0; i < mMoving.size(); ++i) {
        auto it = mGhosts.find(mMoving[i]);
        // onGhostLeave does not touch this list, so ids that are gone are dropped here. The own
        // avatar is dropped too, as it is updated separately below.
        if (it == mGhosts.end() || it->second.get() == mMain) continue;
        PixesGhost* g = it->second.get();
        bool stepEnded = g->updateMotion(nowMs);
        g->updateAction(nowMs);
        if (stepEnded) cull(it->second);
        g->refreshLayers();
        if (g->isMoving() || g->isActing()) mMoving[keep++] = mMoving[i];
    }
    mMoving.resize(keep);
    if (mMain) {
        mMain->update(nowMs);
        mMain->refreshLayers();
    }
}

bool CCGhostManager::inView(const PixesGhost& g) const {
    if (!mHasView) return true;
    Rect box = g.touchBox();
    // The area is widened on every side: with its left edge at 0, a box ending at -160 is still in
    // view, one ending at -161 is not.
    return box.maxX() >= mView.minX() - kCullMargin && box.minX() <= mView.maxX() + kCullMargin &&
           box.maxY() >= mView.minY() - kCullMargin && box.minY() <= mView.maxY() + kCullMargin;
}

void CCGhostManager::cull(const PixesGhostPtr& g) {
    // The own avatar is always drawn: the camera follows it.
    bool keep = g.get() == mMain || inView(*g);
    // The parent checks make repeated calls harmless. A ghost taken off the layer stays in mGhosts
    // and is still found by id.
    if (keep && !g->getParent()) mLayer->addChild(g, g->getLocalZOrder());
    if (!keep && g->getParent()) g->removeFromParent(false);
    g->setCulled(!keep);
}

void CCGhostManager::setViewRect(Rect view) {
    mView = view;
    mHasView = true;
    // A full pass only once the area has moved a good part of the margin: moving ghosts
    // are checked as their steps end, and the margin covers the difference meanwhile.
    float moved = std::max(std::abs(view.minX() - mCulledFor.minX()), std::abs(view.minY() - mCulledFor.minY()));
    bool resized = view.size.width != mCulledFor.size.width || view.size.height != mCulledFor.size.height;
    // Distance is measured from the last full pass, not the last frame, so slow drift adds up: at
    // 15 pixels a frame the limit of 160 / 4 = 40 is passed on the third, at 45. A new size forces
    // the pass at any distance.
    if (moved < kCullMargin / 4 && !resized) return;
    mCulledFor = view;
    for (auto& [id, g] : mGhosts) cull(g);
}

void CCGhostManager::clearViewRect() {
    mHasView = false;
    mCulledFor = Rect();
    // With mHasView off, inView accepts every ghost, so this pass puts the culled ones back on the
    // layer.
    for (auto& [id, g] : mGhosts) cull(g);
}

void CCGhostManager::ensureFrameHook() {
    auto& director = Director::instance();
    // After a director reset mHook still holds the old id, so the director is asked as well;
    // otherwise the updates would not resume.
    if (mHook && director.hasFrameHook(mHook)) return;
    // The frame's time step is ignored: motion runs on the same director clock that stamps the
    // start of steps and actions.
    mHook = director.addFrameHook(FramePhase::Scheduler, [](float) {
        CCGhostManager::instance().update(Director::instance().getClock().millis());
    });
}

void CCGhostManager::onMapEntered() {
    ensureFrameHook();
    if (mMain) mMain->onMapChanged();
}

void CCGhostManager::onLinksChanged() {
    if (mMain) mMain->onMapChanged();
}

void CCGhostManager::onGhostEnter(const NetGhost& g) {
    ensureFrameHook();
    PixesGhostPtr ghost;
    if (g.kind() == GHOST_THIS) {
        auto main = PixesMainAvatar::create(g.id());
        // Must be set before the calls below: cull exempts the avatar by this pointer, and
        // ownGuild reads the guild through it.
        mMain = main.get();
        ghost = main;
    } else {
        ghost = PixesGhost::create(g.id(), g.kind());
    }
    ghost->setPAttr(avatar_dir, g.dir());
    ghost->placeAtTile(g.x(), g.y());
    mGhosts[g.id()] = ghost;
    // The tile row is the draw order. It is set before cull, which hands it to addChild.
    ghost->setLocalZOrder(g.y());
    cull(ghost);
    if (g.NetAttr(net_dead).truthy() && g.NetAttr(net_dead).asBool()) ghost->setDead();
    if (g.kind() == GHOST_THIS) applyDisplayToAll();  // the own guild decides who is hidden
    else ghost->applyDisplay(mSwitches, ownGuild());
    ghost->refreshLayers();
    ghost->updateName(true);
}

void CCGhostManager::onGhostLeave(int id) {
    auto it = mGhosts.find(id);
    if (it == mGhosts.end()) return;
    if (it->second.get() == mMain) {
        mMain->clearAutoMove();
        mMain = nullptr;
    }
    it->second->removeFromParent();
    mGhosts.erase(it);
    // The selection is cleared without raising the selection event.
    if (mSelected == id) mSelected = 0;
}

void CCGhostManager::onGhostStep(const NetGhost& g, int fromX, int fromY, bool run) {
    PixesGhost* p = getPixesGhostByID(g.id());
    if (!p) return;
    // Read before the step begins: a ghost already stepping or acting was listed then, so its id
    // is not added again.
    bool wasBusy = p->isMoving() || p->isActing();
    p->beginStep(fromX, fromY, g.x(), g.y(), Director::instance().getClock().millis(), stepMsOf(g, run), run);
    if (!wasBusy) mMoving.push_back(g.id());
}

void CCGhostManager::onGhostPlaced(const NetGhost& g, bool correction) {
    PixesGhost* p = getPixesGhostByID(g.id());
    if (!p) return;
    p->setPAttr(avatar_dir, g.dir());
    if (p == mMain && correction) mMain->correctTo(g.x(), g.y());
    else p->placeAtTile(g.x(), g.y());
    cull(mGhosts[g.id()]);
    p->refreshLayers();
}

void CCGhostManager::onGhostTurn(const NetGhost& g) {
    if (PixesGhost* p = getPixesGhostByID(g.id())) {
        p->setPAttr(avatar_dir, g.dir());
        p->refreshLayers();
    }
}

void CCGhostManager::onGhostAction(const NetGhost& g, int state, int skill, int target) {
    PixesGhost* p = getPixesGhostByID(g.id());
    if (!p || p->state() == STATE_DIE) return;
    // Raised before the own avatar branches off, so its casts are reported as well.
    if (state == STATE_MAGIC) LuaEventListener::instance().raise(ev::LUAEVENT_CAST_SKILL, {g.id(), skill, target});
    p->setPAttr(avatar_dir, g.dir());
    double ms = state == STATE_MAGIC ? kCastMs : kAttackMs;
    if (p == mMain) {
        // The own avatar takes its actions through a queue; it is not listed in mMoving and gets
        // no skill effect here.
        mMain->queueAction(state, ms);
        return;
    }
    bool wasBusy = p->isMoving() || p->isActing();
    p->beginAction(state, Director::instance().getClock().millis(), ms);
    // Skill 12 adds an effect named skill12 that carries the target; an action with skill 0 adds
    // none.
    if (skill > 0) {
        p->addEffect("skill" + std::to_string(skill), skill, 1, {0, 0}, PixesGhost::kSkillEffectGroup, false)
            ->setProp("target", target);
    }
    if (!wasBusy) mMoving.push_back(g.id());
}

void CCGhostManager::onGhostDie(const NetGhost& g) {
    PixesGhost* p = getPixesGhostByID(g.id());
    if (p) {
        if (p == mMain) mMain->clearAutoMove();
        p->setDead();
        p->refreshLayers();
    }
    // Raised even when the entity has no displayed ghost; the second argument is then an empty
    // value.
    LuaEventListener::instance().raise(ev::LUAEVENT_GHOST_DIE, {g.id(), p ? Value(p->self()) : Value()});
}

void CCGhostManager::onGhostLooksChanged(const NetGhost& g) {
    PixesGhost* p = getPixesGhostByID(g.id());
    if (!p) return;
    // A change of the own guild can alter who is hidden, so every ghost is judged again.
    if (p == mMain) applyDisplayToAll();
    else p->applyDisplay(mSwitches, ownGuild());
    p->refreshLayers();
    p->updateName(true);
}

void CCGhostManager::onCharacterLoad() {
    // The own character's record is complete: its plate can be drawn.
    if (mMain) mMain->updateName(true);
}

}  // namespace plat
