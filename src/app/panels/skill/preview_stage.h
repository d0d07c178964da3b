// The preview stage: two figures on `playGround` (caster `avatarSprite`, target
// `otherSprite`) and the scripted scene of one recipe. Everything the stage runs lives
// on the stage's nodes, so clearing the stage ends it.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/node.h"
#include "src/app/panels/skill/preview_kit.h"

namespace app::skill_preview {

// The own appearance and job the figures take.
struct Looks {
    int cloth = 0, weapon = 0, wing = 0, job = 0;
};

struct StageCallbacks {
    std::function<void()> sceneEnded;     // show the start button
    std::function<void()> missingEffect;  // the notice of an effect that cannot play
};

inline constexpr int kShadowRes = 28000;

// Facings 5 to 7 are drawn as 3 to 1 mirrored.
int drawnFacing(int dir);
bool mirroredFacing(int dir);

// Builds and runs one action on the four layers of a figure; `loop` repeats it without
// end. Answers the pass length in seconds (PREPARE plays 30 times).
float runFigureAction(plat::Node& figure, int state, std::optional<int> dir, int cloth, int weapon, int wing,
                      bool loop);

// Removes everything from the stage and stands the figures of the recipe of `effectId`
// (effect 0 or an id without a recipe only clears and adds empty figures).
void resetStage(plat::Node& ground, int effectId, const Looks& looks);
// Plays the scene; false (after the missing-effect callback) when the id has no recipe.
bool playScene(plat::Node& ground, int effectId, const Looks& looks, StageCallbacks callbacks);

}  // namespace app::skill_preview
