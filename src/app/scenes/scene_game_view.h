// The game scene's view state, shared by its topic files and replaced whole by
// UISceneGame.initVar(): nothing of one scene survives into the next.
#pragma once

#include <deque>
#include <vector>

#include "platform/core/node.h"
#include "src/app/ui/screen_registry.h"

namespace app::scene_game {

struct View {
    // The native game scene given to the enter hook, its map layer ("map_dest") and the
    // alive layer under the entities ("map_alive").
    plat::NodeRef scene, mapLayer, aliveLayer;
    int frame = 0;  // 0 to 9; the polled parts refresh when it wraps

    // Target head.
    plat::NodeRef headRoot, boxPlayer, boxBoss;
    BoundWidgets head;
    int shownId = 0, bossId = 0;
    double lastAttackTime = 0;

    // Selection: kind of the last entity shown in the head, holders of the two rings.
    int lastSelectedKind = 0;
    int npcRingId = 0, otherRingId = 0;

    // Target cycling.
    int cycledKind = 0;
    std::vector<int> visited;

    // Click marks (oldest first, at most kMaxClickMarks), the map-tapped flag, the
    // auto-action holder and the id it shows (0: none).
    std::deque<plat::NodeRef> clickMarks;
    bool mapTapped = false;
    plat::NodeRef autoHolder, autoSprite;
    int autoAnimId = 0;

    // Fly and NPC-talk buttons, task-tips image.
    plat::NodeRef flyButton, npcButton, taskTips;
    int flyId = 0, npcId = 0;
    bool shaking = false;
};

inline constexpr size_t kMaxClickMarks = 3;

View& view();
// The scene node of the view, or null outside the game scene.
plat::NodePtr sceneNode();

}  // namespace app::scene_game
