// What the skill preview stage needs of the battle-animation kit and of the frame-rate
// data: figure and effect actions, and the preview recipe of an effect id. The battle
// layer sits above the screens, so it installs its functions here at start-up; until
// then the stage runs on the local stand-ins (timings only, effects from the native
// animation manager, the recipes of preview_recipes.cpp).
#pragma once

#include <functional>
#include <optional>

#include "platform/core/action.h"
#include "platform/core/geometry.h"

namespace app::skill_preview {

// Avatar action ids of the battle layer.
enum State { IDLE = 0, WALK = 1, RUN = 2, PREPARE = 3, ATTACK = 4, SKILL = 5, INJURY = 6, DIE = 7 };

// One side of a recipe: the caster (`mine`) or the target (`other`).
struct RecipePart {
    plat::Vec2 pos;
    std::optional<int> dir, skilldir, action, zorder, rep2, res1, res2, res3, opacity, vis;
    std::optional<plat::Vec2> move;
    // Target appearance; 0 hides the layer, absent takes the player's own.
    std::optional<int> cloth, weapon, wing;
};

struct PreviewRecipe {
    RecipePart mine;
    std::optional<RecipePart> other;
    bool huoqiang = false;  // fire wall
    int rep = 1;
};

// Repetitions are capped so that every scene ends.
inline constexpr int kMaxRep = 10;

struct BattleKit {
    // Layer kind (0 cloth and shadow, 1 weapon, 3 wing), resource id, state, drawn facing
    // 0 to 4: one pass of the layer's action, or null.
    std::function<plat::FiniteActionPtr(int kind, int resId, int state, int dir)> getActionAnimate;
    // One pass of the effect for a facing, or null when it has neither frames nor sound.
    std::function<plat::FiniteActionPtr(int effectId, int dir)> newSkillAnimateWithFrameData;
    // The recipe of an effect id, or null.
    std::function<const PreviewRecipe*(int effectId)> skillConfig;
};

// The installed kit; empty members fall back to the local stand-ins.
BattleKit& battleKit();

plat::FiniteActionPtr actionAnimate(int kind, int resId, int state, int dir);
plat::FiniteActionPtr effectAnimate(int effectId, int dir);
const PreviewRecipe* recipeOf(int effectId);

// Length of one pass of a state in seconds, by the battle layer's timings (steps of
// 1/30 s); the stage paces its cast cycles by it when a layer has no animation.
float stateSeconds(int state);

// The local recipe table: one recipe per effect id the local test server previews.
const PreviewRecipe* localRecipe(int effectId);

}  // namespace app::skill_preview
