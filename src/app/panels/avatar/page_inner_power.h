// The inner-power page: its functions are members of PanelAvatar; the effect runner is
// shared with its tests.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/geometry.h"
#include "platform/core/node.h"
#include "platform/ui/sprite.h"

namespace app::avatar {

inline constexpr const char kInnerPowerPath[] = "gui.PanelInnerPower.onOpenPanel";

struct EffectRun {
    plat::NodePtr target;
    int animateId = 0;
    int times = 0;  // 0: for ever
    std::function<void()> callBack;
    plat::Vec2 pos{0, 0};
    float scale = 1;
    plat::Vec2 anchor{0.5f, 0.5f};
};
// Takes or makes the target's child named after the effect, restarts it and runs the
// effect; a finite run calls back and removes the sprite at its end.
plat::SpritePtr runAmination(const EffectRun& params);

}  // namespace app::avatar
