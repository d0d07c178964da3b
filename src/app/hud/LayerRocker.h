// The joystick layer: takes the world touches no HUD widget took and decides whether they
// steer the avatar with the stick, walk it toward the finger, cast an armed ground skill
// or go to the entity test. The game scene's touch routing carries them out; this layer
// sits below the scene's folder, so the composition root installs the routing here.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/geometry.h"
#include "platform/core/node.h"

namespace app::LayerRocker {

// What the layer asks of the game scene (screen points). Each does nothing until the
// composition root installs it.
struct Routing {
    std::function<bool(plat::Vec2)> handleGhostsTouched;
    std::function<void(plat::Vec2)> handleGridSkillTouched;
    std::function<void(plat::Vec2)> findingTouchMove;
    std::function<void(plat::Vec2)> findingTouchEnd;
    std::function<std::optional<plat::Vec2>()> get_mainrole_pixespos;
};
Routing& routing();

// Binds the routing to the game scene object; a template so that this layer never
// includes the scene's header.
template <class Scene>
void installRouting(Scene& scene) {
    Routing& r = routing();
    r.handleGhostsTouched = [&scene](plat::Vec2 p) { return scene.handleGhostsTouched(p); };
    r.handleGridSkillTouched = [&scene](plat::Vec2 p) { scene.handleGridSkillTouched(p); };
    r.findingTouchMove = [&scene](plat::Vec2 p) { scene.findingTouchMove(p); };
    r.findingTouchEnd = [&scene](plat::Vec2 p) { scene.findingTouchEnd(p); };
    r.get_mainrole_pixespos = [&scene] { return scene.get_mainrole_pixespos(); };
}

inline constexpr float kKnobTravel = 60;           // px from the stick centre
inline constexpr float kHitRadiusSq = 126 * 120;   // squared, around the default centre
inline constexpr float kRestOpacity = 255 * 0.54f;
inline constexpr float kKnobActiveOpacity = 255 * 0.74f;
inline constexpr float kRingActiveOpacity = 255 * 0.64f;
inline constexpr float kKnobActiveScale = 0.88f;
inline constexpr float kFreeShowDistSq = 100;      // free mode: the stick comes up past 10 px
inline constexpr float kTapDistSq = 9;             // a touch ending under 3 px is a tap
inline constexpr float kCornerWidth = 300, kCornerHeight = 50;

// The layer node; a plain full-screen layer holding the layout's root widget. Hiding the
// layer hides only its images: world touches are routed on.
plat::NodePtr init();

// Places knob, ring and block square on `point` (stick space), or on the current centre.
void setRockerPosition(std::optional<plat::Vec2> point = std::nullopt);
// The walk target for a knob at `knob` (stick space).
plat::Vec2 getScreenPosition(plat::Vec2 knob);
float walkFactor();

// What tests and the settings read of the state.
struct Snapshot {
    bool freeMode = false, stickActive = false, stickShown = false, tracking = false;
    plat::Vec2 centre, defaultCentre;
};
Snapshot snapshot();

}  // namespace app::LayerRocker
