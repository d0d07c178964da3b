// The inner-power (protection) page: the value for the player's job, the damage
// reduction, the star power against the next level's need, the level, and a one-press
// upgrade that chains one level per reply while the pool covers the need. The character
// screen and the zodiac screen host it; each says where the level label goes.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/geometry.h"
#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace app {
class UILoadingBar;
}

namespace app::avatar {

inline constexpr const char kInnerPowerPath[] = "gui.PanelInnerPower.onOpenPanel";
inline constexpr const char kInnerPowerReply[] = "PanelInnerPower";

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

class InnerPowerPage {
public:
    // Where the level label goes: below `parent` at `pos` with `anchor`.
    struct LevelSpot {
        plat::NodePtr parent;
        plat::Vec2 pos{0, 0};
        plat::Vec2 anchor{0.5f, 0.5f};
    };
    // Binds the built page: sends "fresh", binds the button, adds the level label, starts
    // the orb. The host subscribes and hands the "update" replies to `update`.
    void build(const plat::WidgetPtr& page, const LevelSpot& level);
    void update(const plat::Value& data);

    plat::WidgetPtr page() const { return mPage.lock(); }
    bool animating() const { return mState->runanimate; }

private:
    struct State {
        bool init = true;
        bool runanimate = false;
    };
    void runUpgrade(const plat::WidgetPtr& page, double pool, double need);

    std::shared_ptr<State> mState = std::make_shared<State>();
    std::weak_ptr<plat::Widget> mPage;
    std::weak_ptr<plat::Node> mLevel;
    std::weak_ptr<UILoadingBar> mBar;
};

}  // namespace app::avatar
