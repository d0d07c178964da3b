// The frame-rate data of skill effects, our own: per effect resource id, the image shown
// at each tick, the sound and its start tick, and the effect's length; and the preview
// recipes of the job skills that the skill screen plays.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace app::skillFrameRate {

// {image count, tick count n, then n entries: 0-based image or -1 for an empty tick}.
std::optional<std::vector<int>> getRate(int effectResId);
// {sound id, start tick}; {0, 0} without a sound.
std::pair<int, int> getSkillSound(int effectResId);
// Seconds the effect lasts (its ticks / 30), 0 for an effect without data.
double getSkillTime(int effectResId);

// A skill preview: the caster's action, the effect played and where.
struct SkillPreview {
    int action = 5;          // LayerBattle STATE
    int effectResId = 0;
    bool onTarget = false;   // the effect plays on the target, else on the caster
};
const std::map<int, SkillPreview>& skillConfig();

}  // namespace app::skillFrameRate
