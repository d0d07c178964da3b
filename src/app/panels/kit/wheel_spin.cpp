#include "src/app/panels/kit/wheel_spin.h"

#include <cmath>

#include "platform/core/actions.h"

namespace app {

WheelSpin::WheelSpin(double offset) : mOffset(offset) {}

std::optional<int> WheelSpin::sectorOf(const plat::Value& index) {
    if (!index.isNumber()) return std::nullopt;
    const double n = index.asNumber();
    if (!std::isfinite(n) || n != std::floor(n) || n < 1 || n > kSectors) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<WheelSpin::Plan> WheelSpin::plan(const plat::Value& index) const {
    const auto sector = sectorOf(index);
    if (!sector) return std::nullopt;
    Plan p;
    // Held in [0, 360) so that an offset past a whole turn still names the same bearing.
    p.target = std::fmod(kSectorDegrees * *sector + mOffset + 360.0, 360.0);
    p.delta = p.target - mState->angle;
    if (p.delta <= 0) p.delta += 360;
    p.seconds = p.delta / kDegreesPerSecond;
    return p;
}

void WheelSpin::finish(const std::shared_ptr<State>& state) {
    if (!state->running) return;
    Running done = std::move(*state->running);
    state->running.reset();
    auto pointer = done.pointer.lock();
    if (!pointer) return;  // its screen went with it: nobody to tell
    pointer->stopAllActionsByTag(kActionTag);
    // The turns add up on the node; resting on the target itself keeps the angle exact.
    pointer->setRotation(static_cast<float>(done.target));
    if (done.onStop) done.onStop();
}

bool WheelSpin::start(const plat::NodePtr& pointer, const plat::Value& index, std::function<void()> onStop) {
    if (!pointer || !sectorOf(index)) return false;
    finish(mState);
    const Plan p = *plan(index);
    mState->angle = p.target;
    mState->running = Running{pointer, p.target, std::move(onStop)};

    std::weak_ptr<State> weak = mState;
    const auto seconds = static_cast<float>(p.seconds);
    auto spin = plat::Sequence::create(
        plat::RotateBy::create(static_cast<float>(kTurnsSeconds), static_cast<float>(kTurnsDegrees)),
        plat::EaseIn::create(plat::RotateBy::create(seconds, static_cast<float>(p.delta)), seconds),
        plat::CallFunc::create([weak] {
            if (auto state = weak.lock()) finish(state);
        }));
    spin->setTag(kActionTag);
    pointer->runAction(spin);
    return true;
}

}  // namespace app
