// The displayed side of one entity in view (a "pixes ghost"): a node on the living
// layer at the entity's pixel position, with its avatar attributes, a name-plate node
// the plate hooks fill, named effects, and the motion between tiles. Players,
// monsters, NPCs and slaves also get avatar parts (shadow, body, wings) whose layers
// play the animations of their looks; without art the desktop drawer shows a labelled
// stand-in in the laid-out box.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/native/world_constants.h"

namespace plat {

class PixesGhost;
using PixesGhostPtr = std::shared_ptr<PixesGhost>;

// The display switches as the ghost manager holds them.
struct DisplaySwitches {
    bool hideSlave = false, hideGuildPlayer = false, hideAllPlayer = false, hideWing = false,
         hidePlayerTitle = false, hideShadow = false, hideEffect = false;
};

// The ring under the selected entity's feet (drawn by the desktop build).
class SelectionRing : public Node {
public:
    const char* kindName() const override { return "SelectionRing"; }
};

class PixesGhost : public Node {
public:
    // Effect group of the effects that skills and actions leave (remAllSkill drops them).
    static constexpr int kSkillEffectGroup = 9;

    PixesGhost(int id, int kind);
    static PixesGhostPtr create(int id, int kind);
    const char* kindName() const override { return "PixesGhost"; }

    int id() const { return mId; }
    int ghostKind() const { return mKind; }
    // True for the kinds drawn with avatar parts.
    bool isAvatar() const { return mBody != nullptr; }
    bool isMainAvatar() const { return mKind == world::GHOST_THIS; }

    // The entity's net attribute (false once the entity is gone).
    Value NetAttr(int index) const;
    // Avatar attributes by the avatar_ indices; nil out of range.
    Value PAttr(int index) const;
    void setPAttr(int index, Value v);
    int state() const { return PAttr(world::avatar_state).asInt(); }
    int tileX() const { return PAttr(world::avatar_x).asInt(); }
    int tileY() const { return PAttr(world::avatar_y).asInt(); }

    // The node flying images attach to: the ghost itself.
    Node* getSprite() { return this; }
    NodePtr getNameSprite() const { return mName; }
    // Redraws the name plate through the plate hooks of the entity's kind.
    void updateName(bool redraw);

    // A named effect node under the ghost (replaces one of the same name).
    NodePtr addEffect(const std::string& name, int effectId, int z, Vec2 offset, int group = 0, bool loop = true);
    void remEffect(const std::string& name);
    NodePtr getEffect(const std::string& name) const;
    bool hasEffects() const;
    void remAllEffect();
    void remAllSkill();

    // The laid-out box in the living layer's space (touch tests).
    Rect touchBox() const;

    // Motion and actions, on the frame clock in milliseconds.
    void placeAtTile(int x, int y);
    void beginStep(int fromX, int fromY, int toX, int toY, double nowMs, double durationMs, bool run);
    bool isMoving() const { return mMoveEnd > 0; }
    // Advances the step; true when the step ended in this call.
    bool updateMotion(double nowMs);
    void beginAction(int state, double nowMs, double durationMs);
    bool isActing() const { return mActionEnd > 0; }
    // True when the action ended in this call.
    bool updateAction(double nowMs);
    void setDead();

    // Applies the display switches to this ghost and its parts.
    void applyDisplay(const DisplaySwitches& s, const std::string& ownGuild);
    bool titleHidden() const { return mTitleHidden; }
    NodePtr part(const std::string& name) const { return getChildByName(name); }

    // Brings the avatar layers in line with the looks, the state and the direction;
    // does nothing while they already are, or while the ghost is culled.
    void refreshLayers();
    // Off the visible area the layers go (their animations with them); the ghost
    // stays, with its position and attributes.
    void setCulled(bool culled);
    bool isCulled() const { return mCulled; }
    void setSelected(bool selected);
    bool isSelected() const { return getChildByName("selectRing") != nullptr; }

private:
    Vec2 tilePixel(int x, int y) const;
    void dropLayers();

    int mId;
    int mKind;
    std::array<Value, world::avatar_attr_count> mPAttrs;
    NodePtr mName, mEffects, mBody, mShadow, mWing;
    Vec2 mFrom, mTo;
    double mMoveStart = 0, mMoveEnd = 0, mActionEnd = 0;
    bool mTitleHidden = false;
    bool mCulled = false;
    // What the layers show: action, direction, cloth, weapon, mount, wing (-1: nothing yet).
    std::tuple<int, int, int, int, int, int> mShown{-1, -1, -1, -1, -1, -1};
};

}  // namespace plat
