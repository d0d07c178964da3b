// The wheel spin: a pointer turned to the prize sector of a ten-sector wheel.
//
// Sectors are 36 degrees, numbered 1 to 10 clockwise from straight up. The stop angle of
// sector i is 36·i + offset (the offset kSectorCentre, −18, stops on the sector's centre;
// a wheel that stops elsewhere passes its own, e.g. −15). A spin turns the pointer
// clockwise four full turns in 1.2 s at constant speed, then Δ = target − current angle
// (plus 360 when not above 0, so Δ is in (0, 360]) in T = Δ / 270 s, eased in as u^T
// (u the fraction of T, T taken as a plain number); then the pointer rests on the target,
// its actions stop and the stop callback runs (the screen sends "rotateStop" there).
//
//   WheelSpin spin(WheelSpin::kSectorCentre);
//   auto plan = spin.plan(reply.data["index"]);   // nullopt: not a sector, nothing to do
//   spin.start(pointer, reply.data["index"], [this] { sendStop(); enableDraw(); });
//   spin.angle();     // the last target, in [0, 360); 0 before any spin
//   spin.spinning();  // between start and the stop callback
//
// A sector index must be a whole number 1 to 10 (anything else, a huge one included, is
// ignored). A start while a spin runs finishes the running one at once (the pointer on
// its target, its stop callback run) before the new one begins, so every spin gets its
// one acknowledgement. The spin belongs to the pointer node: when the node goes, so do
// its actions, and the callback never runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app {

class WheelSpin {
public:
    static constexpr int kSectors = 10;
    static constexpr double kSectorDegrees = 36;
    static constexpr double kSectorCentre = -18;
    static constexpr double kTurnsDegrees = 1440;   // phase 1: four full turns
    static constexpr double kTurnsSeconds = 1.2;
    static constexpr double kDegreesPerSecond = 270;  // phase 2's length: Δ / 270 s
    static constexpr int kActionTag = 0x5a17;

    struct Plan {
        double target = 0;   // the stop angle, in [0, 360)
        double delta = 0;    // phase 2's turn, in (0, 360]
        double seconds = 0;  // phase 2's length, Δ / 270
        double totalDegrees() const { return kTurnsDegrees + delta; }
        double totalSeconds() const { return kTurnsSeconds + seconds; }
    };

    explicit WheelSpin(double offset = kSectorCentre);

    // The sector of a reply's `index`: a whole number 1 to 10, else nothing.
    static std::optional<int> sectorOf(const plat::Value& index);
    // The spin from the current angle to that sector; nothing for a value that is none.
    std::optional<Plan> plan(const plat::Value& index) const;
    // Starts the spin on `pointer`; false (and nothing done) for an index that is no sector
    // or without a pointer.
    bool start(const plat::NodePtr& pointer, const plat::Value& index, std::function<void()> onStop);

    double angle() const { return mState->angle; }
    bool spinning() const { return mState->running && !mState->running->pointer.expired(); }
    double offset() const { return mOffset; }

private:
    struct Running {
        std::weak_ptr<plat::Node> pointer;
        double target = 0;
        std::function<void()> onStop;
    };
    struct State {
        double angle = 0;
        std::optional<Running> running;
    };
    static void finish(const std::shared_ptr<State>& state);

    double mOffset;
    std::shared_ptr<State> mState = std::make_shared<State>();
};

}  // namespace app
