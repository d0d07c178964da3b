/*
 * Builds and moves the node that shows one entity. Net attributes are looked up by id on each
 * read, while tile, direction and state for display sit in mPAttrs and can differ from them.
 * beginStep and beginAction store an end time, and updateMotion and updateAction, called with the
 * same clock, finish them; an end time of zero means nothing is running. State and direction
 * changes do not touch the sprites by themselves: refreshLayers has to be called afterwards, and
 * it rebuilds the layers only when what they show has changed.
 */
#include "platform/native/pixes_ghost.h"

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/native/avatar_layers.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "platform/ui/sprite.h"

namespace plat {

using namespace world;

namespace {
// Laid-out box of a kind: width and height in pixels, standing on the tile centre.
Size boxOf(int kind) {
    switch (kind) {
    case GHOST_ITEM: return {40, 40};
    case GHOST_NEUTRAL: case GHOST_DART: return {60, 60};
    case GHOST_MONSTER: case GHOST_SLAVE: return {70, 90};
    default: return {60, 110};
    }
}

NodePtr makePart(Node& parent, const std::string& name, Size size, int z) {
    auto n = Node::create();
    n->setName(name);
    n->setContentSize(size);
    n->setAnchorPoint({0.5f, 0.f});
    parent.addChild(n, z);
    return n;
}

bool isPlayerKind(int kind) { return kind == GHOST_PLAYER || kind == GHOST_THIS; }

const char* layerName(int group) {
    switch (group) {
    case GROUP_CLOTH: return "cloth";
    case GROUP_WEAPON: return "weapon";
    case GROUP_MOUNT: return "mount";
    default: return "wingLayer";
    }
}

int lookOf(const PixesGhost& g, int index) {
    Value v = g.NetAttr(index);
    return v.isNumber() ? v.asInt() : 0;
}
}  // namespace

PixesGhost::PixesGhost(int id, int kind) : mId(id), mKind(kind) {
    setName("ghost" + std::to_string(id));
    Size box = boxOf(kind);
    setContentSize(box);
    mPAttrs[avatar_id] = id;
    mPAttrs[avatar_type] = kind;
    mPAttrs[avatar_state] = STATE_IDLE;
    // mBody doubles as the test for an avatar: without it the layer methods return early. mWing
    // needs both a body and a player kind, so it is checked for null separately.
    if (hasAvatarBody(kind)) {
        mShadow = makePart(*this, "shadow", {box.width, 16}, -2);
        mBody = makePart(*this, "body", box, 0);
        if (isPlayerKind(kind)) mWing = makePart(*this, "wing", {box.width * 2, box.height}, -1);
    }
    mEffects = makePart(*this, "effects", box, 5);
    mName = makePart(*this, "nameSprite", {box.width, 20}, 10);
    mName->setPosition(0, box.height + 10);
}

PixesGhostPtr PixesGhost::create(int id, int kind) { return std::make_shared<PixesGhost>(id, kind); }

Value PixesGhost::NetAttr(int index) const {
    const NetGhost* g = NetCC::instance().getGhostByID(mId);
    return g ? g->NetAttr(index) : Value(false);
}

Value PixesGhost::PAttr(int index) const {
    return index >= 0 && index < avatar_attr_count ? mPAttrs[static_cast<size_t>(index)] : Value();
}

void PixesGhost::setPAttr(int index, Value v) {
    if (index >= 0 && index < avatar_attr_count) mPAttrs[static_cast<size_t>(index)] = std::move(v);
}

// Plate hooks by kind, with the arguments the plate module takes.
void PixesGhost::updateName(bool redraw) {
    if (!redraw) return;
    auto& hooks = NativeHooks::instance();
    Value plate(mName);
    Value name = NetAttr(net_name);
    switch (mKind) {
    case GHOST_PLAYER:
    case GHOST_THIS:
        hooks.call("show_player_title", {mId, plate});
        hooks.call("updateNameColor", {mId});
        hooks.call("show_player_vip", {mId});
        break;
    case GHOST_MONSTER:
    case GHOST_SLAVE:
        hooks.call("show_monster_name", {NetAttr(net_isboss), plate, name});
        hooks.call("show_monster_title", {mId, plate});
        break;
    case GHOST_NPC: hooks.call("show_npc_flags", {NetAttr(net_show), plate, name}); break;
    case GHOST_ITEM: hooks.call("set_item_name", {mId, plate}); break;
    case GHOST_NEUTRAL: hooks.call("show_ghost_name", {mId, plate, name}); break;
    case GHOST_DART: hooks.call("show_dart_name", {plate, name}); break;
    default: break;
    }
}

NodePtr PixesGhost::addEffect(const std::string& name, int effectId, int z, Vec2 offset, int group, bool loop) {
    remEffect(name);
    auto e = Node::create();
    e->setName(name);
    e->setPosition(offset);
    e->setProp("effectId", effectId);
    e->setProp("group", group);
    e->setProp("loop", loop);
    mEffects->addChild(e, z);
    return e;
}

void PixesGhost::remEffect(const std::string& name) { mEffects->removeChildByName(name); }
NodePtr PixesGhost::getEffect(const std::string& name) const { return mEffects->getChildByName(name); }
bool PixesGhost::hasEffects() const { return mEffects->getChildrenCount() > 0; }
void PixesGhost::remAllEffect() { mEffects->removeAllChildren(); }

void PixesGhost::remAllSkill() {
    std::vector<NodePtr> skills;
    for (const auto& e : mEffects->getChildren())
        if (e->getProp("group").asInt() == kSkillEffectGroup) skills.push_back(e);
    for (const auto& e : skills) mEffects->removeChild(e);
}

// With a 60 by 110 box at pixel (100, 200) this gives x 70, y 188 and the same size.
Rect PixesGhost::touchBox() const {
    Size s = getContentSize();
    Vec2 p = getPosition();
    // Stands on the lower half of its tile: the box starts a little below the centre.
    return Rect(p.x - s.width / 2, p.y - 12, s.width, s.height);
}

Vec2 PixesGhost::tilePixel(int x, int y) const { return NetCC::instance().logicPosToPixesPos(x, y); }

// Cancels a step without reporting its end: with mMoveEnd at zero the next updateMotion returns
// false. Only a walk or run falls back to idle; an action or death keeps its state.
void PixesGhost::placeAtTile(int x, int y) {
    mMoveEnd = 0;
    mPAttrs[avatar_x] = x;
    mPAttrs[avatar_y] = y;
    setPosition(tilePixel(x, y));
    setLocalZOrder(y);
    if (state() == STATE_WALK || state() == STATE_RUN) setPAttr(avatar_state, STATE_IDLE);
}

// The tile attributes jump to the destination at once and only the pixel position trails behind,
// so tileX and tileY already name the new tile while the step is still playing.
void PixesGhost::beginStep(int fromX, int fromY, int toX, int toY, double nowMs, double durationMs, bool run) {
    mFrom = tilePixel(fromX, fromY);
    mTo = tilePixel(toX, toY);
    mMoveStart = nowMs;
    // At least 1 ms, because updateMotion divides by the length of the step.
    mMoveEnd = nowMs + std::max(1.0, durationMs);
    mPAttrs[avatar_x] = toX;
    mPAttrs[avatar_y] = toY;
    int dir = dirToward(fromX, fromY, toX, toY);
    if (dir >= 0) mPAttrs[avatar_dir] = dir;
    mPAttrs[avatar_state] = run ? STATE_RUN : STATE_WALK;
    setPosition(mFrom);
    setLocalZOrder(toY);
}

bool PixesGhost::updateMotion(double nowMs) {
    if (mMoveEnd <= 0) return false;
    // A late frame lands exactly on mTo instead of overshooting. The state is reset only if it is
    // still walk or run, as an action begun during the step owns it by then.
    if (nowMs >= mMoveEnd) {
        setPosition(mTo);
        mMoveEnd = 0;
        if (state() == STATE_WALK || state() == STATE_RUN) mPAttrs[avatar_state] = STATE_IDLE;
        return true;
    }
    // A step from 1000 to 1400 ms is a quarter done at 1100, so t is 0.25.
    float t = static_cast<float>((nowMs - mMoveStart) / (mMoveEnd - mMoveStart));
    setPosition(mFrom + (mTo - mFrom) * t);
    return false;
}

void PixesGhost::beginAction(int st, double nowMs, double durationMs) {
    mPAttrs[avatar_state] = st;
    mActionEnd = nowMs + std::max(1.0, durationMs);
}

bool PixesGhost::updateAction(double nowMs) {
    if (mActionEnd <= 0 || nowMs < mActionEnd) return false;
    mActionEnd = 0;
    if (state() != STATE_DIE) mPAttrs[avatar_state] = STATE_IDLE;
    return true;
}

// Clears both timers so that no later update reports an end or sets the state to idle. A step cut
// short snaps to its destination tile, which beginStep has already stored.
void PixesGhost::setDead() {
    mMoveEnd = 0;
    mActionEnd = 0;
    setPosition(tilePixel(tileX(), tileY()));
    mPAttrs[avatar_state] = STATE_DIE;
}

void PixesGhost::applyDisplay(const DisplaySwitches& s, const std::string& ownGuild) {
    bool hidden = false;
    if (mKind == GHOST_SLAVE) hidden = s.hideSlave;
    if (mKind == GHOST_PLAYER) {
        Value guild = NetAttr(net_guild_name);
        // An empty own guild matches nobody, and a player with no guild name reads as false, hence
        // the string test.
        bool sameGuild = !ownGuild.empty() && guild.isString() && guild.asString() == ownGuild;
        hidden = s.hideAllPlayer || (s.hideGuildPlayer && sameGuild);
    }
    // Monsters keep whatever the monster-visibility hook decided.
    if (mKind == GHOST_SLAVE || mKind == GHOST_PLAYER) setVisible(!hidden);
    if (mWing) mWing->setVisible(!s.hideWing);
    if (mShadow) mShadow->setVisible(!s.hideShadow);
    mEffects->setVisible(!s.hideEffect);
    mTitleHidden = isPlayerKind(mKind) && s.hidePlayerTitle;
}

}  // namespace plat

namespace plat {

// Resetting mShown makes the next refreshLayers rebuild even if the looks are unchanged.
void PixesGhost::dropLayers() {
    mShown = {-1, -1, -1, -1, -1, -1};
    // Drops, markers and neutral figures have no body, and so no layers.
    if (!mBody) return;
    for (int group : {GROUP_CLOTH, GROUP_WEAPON, GROUP_MOUNT}) mBody->removeChildByName(layerName(group));
    if (mWing) mWing->removeChildByName(layerName(GROUP_WING));
}

void PixesGhost::refreshLayers() {
    if (!mBody || mCulled) return;
    int action = actionOfState(state()), dir = PAttr(avatar_dir).asInt();
    // Without a wing part the wing look is 0, which must yield no frames, since the wing case
    // below dereferences mWing.
    int looks[4] = {lookOf(*this, net_cloth), lookOf(*this, net_weapon), lookOf(*this, net_mount),
                    mWing ? lookOf(*this, net_wing) : 0};
    auto shown = std::make_tuple(action, dir, looks[0], looks[1], looks[2], looks[3]);
    if (shown == mShown) return;
    dropLayers();
    // Stored after dropLayers, which resets it. A layer skipped below is therefore not tried again
    // until one of these values changes or the layers are dropped.
    mShown = shown;
    auto order = layerOrder(dir);
    for (int z = 0; z < static_cast<int>(order.size()); ++z) {
        int group = order[static_cast<size_t>(z)];
        // Cloth, weapon and mount must have consecutive group numbers for this index to hit slots
        // 0, 1 and 2; the wing look is in slot 3.
        int resource = looks[group == GROUP_WING ? 3 : group - GROUP_CLOTH];
        LayerFrames f = chooseFrames(group, resource, state(), dir);
        if (!f.found) continue;
        auto anim = AnimManager::instance().getPlistAnimate(group, f.sheet, f.direction, f.frames);
        if (!anim) continue;  // the data names a sheet this machine does not have
        auto sprite = Sprite::create();
        sprite->setName(layerName(group));
        sprite->setFlippedX(f.flipX);
        sprite->setPosition(f.offset);
        sprite->setAnchorPoint({0.5f, 0.f});
        // The wing sits on its own part, in front of or behind the body by direction.
        Node& parent = group == GROUP_WING ? *mWing : *mBody;
        parent.addChild(sprite, z);
        // The body part sits at 0, so a wing in place 0 or 1 of the order goes behind it and one
        // in a later place goes in front.
        if (group == GROUP_WING) mWing->setLocalZOrder(z > 1 ? 1 : -1);
        if (action == ACTION_DIE) sprite->runAction(anim);
        else sprite->runAction(RepeatForever::create(anim));
    }
}

// mCulled has to be set first, because refreshLayers does nothing while it is true. Looks that
// changed in the meantime are picked up on return, as dropLayers forgot what was shown.
void PixesGhost::setCulled(bool culled) {
    if (culled == mCulled) return;
    mCulled = culled;
    if (culled) dropLayers();
    else refreshLayers();
}

// Removing first keeps it to one ring when the ghost is selected twice. At -3 it lies under the
// shadow.
void PixesGhost::setSelected(bool selected) {
    removeChildByName("selectRing");
    if (!selected) return;
    auto ring = std::make_shared<SelectionRing>();
    ring->setName("selectRing");
    ring->setContentSize({getContentSize().width + 10, 24});
    ring->setAnchorPoint({0.5f, 0.5f});
    addChild(ring, -3);
}

}  // namespace plat
