// The phone's system alert on the desktop: the oldest pending `NativeAlert` drawn as a
// modal box over the running scene, with its title, message and buttons; a tap on a
// button answers the alert with that button's index. Nodes of the scene, so the
// window, headless pictures, scripted taps and the readability check all see it.
#pragma once

#include <memory>

#include "platform/core/node.h"

namespace plat::sdl {

class AlertBox {
public:
    // Above every layer a scene puts up (the phone's alert lies over the whole app).
    static constexpr int kZOrder = 1 << 30;

    // Shows the pending alert over the running scene, takes the box away once it is
    // answered and puts up the next one; the host calls it every frame.
    void update();

private:
    void build(Node& scene, int alertId);
    void takeDown();

    int mShownId = 0;
    std::weak_ptr<Node> mScene;
    std::weak_ptr<Node> mShade, mBox;
};

}  // namespace plat::sdl
