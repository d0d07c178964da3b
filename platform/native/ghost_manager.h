// The entity manager: the displayed ghost of every entity in view on one living layer,
// the player's avatar, selection, touch tests, the by-name ghost loop and the display
// switches. The net client tells it what changed; its frame update moves the ghosts.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/node.h"
#include "platform/native/pixes_ghost.h"
#include "platform/native/pixes_main_avatar.h"

namespace plat {

class NetGhost;

class CCGhostManager {
public:
    // Action lengths when the server sends an attack or a cast (ms).
    static constexpr double kAttackMs = 600, kCastMs = 800;

    static CCGhostManager& instance();

    // The node every ghost hangs under; the drawn world puts it into the game scene.
    const NodePtr& getLivingLayer() const { return mLayer; }

    PixesMainAvatar* getMainAvatar() const { return mMain; }
    PixesGhost* getPixesGhostByID(int id) const;
    // Only entities drawn with avatar parts (players, monsters, NPCs, slaves).
    PixesGhost* getPixesAvatarByID(int id) const;
    size_t pixesGhostCount() const { return mGhosts.size(); }

    // Selects the entity (0 or an unknown id selects nobody) and calls the selection
    // callback before it returns; a selection made inside the callback stands.
    void selectSomeOne(int id);
    int getSelectedID() const { return mSelected; }

    // Entities whose laid-out box holds the point (living layer space), topmost first:
    // the front row (larger tile y) first, then the later arrival.
    std::vector<int> isTouchGhosts(Vec2 point) const;
    int isTouchGhost(Vec2 point) const;

    // Calls the hook of that name with (kind, ghost) for every displayed ghost of the
    // kind (0: every kind), in enter order.
    void foreachGhosts(const std::string& hookName, int kind);
    void updatePlayerName();

    void setHideSlave(bool b);
    void setHideGuildPlayer(bool b);
    void setHideAllPlayer(bool b);
    void setHideWing(bool b);
    void setHidePlayerTitle(bool b);
    void setHideShadow(bool b);
    void setHideEffect(bool b);
    const DisplaySwitches& displaySwitches() const { return mSwitches; }

    void remAllEffect();
    void remAllSkill();
    void remAllPixesGhost();
    // Forgets the ghosts and sets every display switch back to shown (tests, relogin).
    void reset();

    // The visible area in living-layer space (the game scene's camera sets it every
    // frame). Ghosts farther than kCullMargin outside it leave the living layer and keep
    // no drawn layers; until an area is set nothing is culled.
    static constexpr float kCullMargin = 160;
    void setViewRect(Rect view);
    void clearViewRect();
    // Ghosts on the living layer now (the rest are culled).
    size_t drawnGhostCount() const { return mLayer->getChildrenCount(); }

    // The frame update (steps, interpolation, actions); registered as a frame hook on
    // the first map enter and again after a director reset.
    void update(double nowMs);
    void ensureFrameHook();

    // Told by the net client.
    void onMapEntered();
    void onLinksChanged();
    void onGhostEnter(const NetGhost& g);
    void onGhostLeave(int id);
    void onGhostStep(const NetGhost& g, int fromX, int fromY, bool run);
    void onGhostPlaced(const NetGhost& g, bool correction);
    void onGhostTurn(const NetGhost& g);
    void onGhostAction(const NetGhost& g, int state, int skill, int target);
    void onGhostDie(const NetGhost& g);
    void onGhostLooksChanged(const NetGhost& g);
    void onCharacterLoad();

private:
    CCGhostManager();
    void applyDisplayToAll();
    std::string ownGuild() const;
    double stepMsOf(const NetGhost& g, bool run) const;
    // Puts the ghost on or off the living layer as the visible area asks.
    void cull(const PixesGhostPtr& g);
    bool inView(const PixesGhost& g) const;

    NodePtr mLayer;
    std::unordered_map<int, PixesGhostPtr> mGhosts;
    std::vector<int> mMoving;  // ids with a step or an action under way
    PixesMainAvatar* mMain = nullptr;
    int mSelected = 0;
    DisplaySwitches mSwitches;
    int mHook = 0;
    bool mHasView = false;
    Rect mView, mCulledFor;  // the area, and the one the last full pass used
};

}  // namespace plat
