#include "src/app/panels/skill/preview_kit.h"

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"

namespace app::skill_preview {

namespace {

// Steps of 1/30 s per pass of each state, as the battle layer times its actions; kept
// here because that layer is above the screens and may not be installed yet.
int stateSteps(int state) {
    switch (state) {
    case IDLE: return 48;
    case WALK:
    case RUN: return 16;
    case PREPARE: return 1;
    case ATTACK: return 11;
    case SKILL: return 17;
    case INJURY: return 4;
    case DIE: return 8;
    default: return 1;
    }
}

constexpr int kEffectGroup = 4;

}  // namespace

BattleKit& battleKit() {
    static BattleKit kit;
    return kit;
}

float stateSeconds(int state) { return static_cast<float>(stateSteps(state)) / 30.0f; }

plat::FiniteActionPtr actionAnimate(int kind, int resId, int state, int dir) {
    if (auto& f = battleKit().getActionAnimate) return f(kind, resId, state, dir);
    // Without the battle layer a figure keeps its pose for the state's length.
    return plat::DelayTime::create(stateSeconds(state));
}

plat::FiniteActionPtr effectAnimate(int effectId, int dir) {
    if (auto& f = battleKit().newSkillAnimateWithFrameData) return f(effectId, dir);
    return plat::AnimManager::instance().getPlistAnimate(kEffectGroup, effectId, dir, 0);
}

const PreviewRecipe* recipeOf(int effectId) {
    if (auto& f = battleKit().skillConfig) return f(effectId);
    return localRecipe(effectId);
}

}  // namespace app::skill_preview
