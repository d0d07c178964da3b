// The wheel spin: stop angle, turn and length over sequences of sectors for both offsets,
// the run on a pointer node (four turns, the eased turn, the rest on the target, one stop
// callback at the end), indexes that are no sector, a start during a spin, and a pointer
// that goes away.
#include "src/app/panels/kit/wheel_spin.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/platform/headless_app.h"

namespace {

using app::WheelSpin;
using plat::Value;

class WheelSpins : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        pointer = plat::Node::create();
        scene()->addChild(pointer);
    }
    // Spins to `sector` and runs it out; answers the plan it followed.
    WheelSpin::Plan spinOut(WheelSpin& spin, int sector) {
        auto plan = spin.plan(Value(sector));
        EXPECT_TRUE(plan);
        EXPECT_TRUE(spin.start(pointer, Value(sector), [this] { ++stops; }));
        advance(plan ? plan->totalSeconds() + 0.1 : 0);
        return plan.value_or(WheelSpin::Plan{});
    }
    plat::NodePtr pointer;
    int stops = 0;
};

TEST_F(WheelSpins, EachSpinEndsOnItsTargetAfterTheTurnItNeeds) {
    struct Step {
        int sector;
        double target, delta, seconds;
    };
    struct Case {
        const char* what;
        double offset;
        std::vector<Step> steps;
    } cases[] = {
        {"sector 1 twice", -18, {{1, 18, 18, 18 / 270.0}, {1, 18, 360, 360 / 270.0}}},
        {"sector 10 from rest", -18, {{10, 342, 342, 342 / 270.0}}},
        {"1 after 3", -18, {{3, 90, 90, 1 / 3.0}, {3, 90, 360, 4 / 3.0}, {1, 18, 288, 288 / 270.0}}},
        {"past the centre: 1 from rest", -15, {{1, 21, 21, 21 / 270.0}}},
        {"past the centre: 10 then 1", -15, {{10, 345, 345, 345 / 270.0}, {1, 21, 36, 36 / 270.0}}},
        {"past the centre: the same twice", -15, {{4, 129, 129, 129 / 270.0}, {4, 129, 360, 360 / 270.0}}},
    };
    for (const auto& c : cases) {
        WheelSpin spin(c.offset);
        pointer->setRotation(0);
        stops = 0;
        for (const auto& s : c.steps) {
            const auto p = spinOut(spin, s.sector);
            EXPECT_DOUBLE_EQ(p.target, s.target) << c.what;
            EXPECT_DOUBLE_EQ(p.delta, s.delta) << c.what;
            EXPECT_NEAR(p.seconds, s.seconds, 1e-9) << c.what;
            EXPECT_DOUBLE_EQ(p.totalDegrees(), 1440 + s.delta);
            EXPECT_DOUBLE_EQ(spin.angle(), s.target) << c.what;
            EXPECT_FLOAT_EQ(pointer->getRotation(), float(s.target)) << c.what;
        }
        EXPECT_EQ(stops, int(c.steps.size())) << c.what;
        EXPECT_FALSE(spin.spinning());
    }
}

TEST_F(WheelSpins, FourTurnsAtConstantSpeedThenTheEasedTurnThenOneStop) {
    WheelSpin spin;
    ASSERT_TRUE(spin.start(pointer, Value(10), [this] { ++stops; }));
    EXPECT_TRUE(spin.spinning());
    step();  // the frame that starts the actions
    advance(0.6);
    // 1200 degrees a second: one frame is 20 of them.
    EXPECT_NEAR(pointer->getRotation(), 720, 25) << "half of the four turns";
    advance(0.6);
    EXPECT_NEAR(pointer->getRotation(), 1440, 25) << "four turns in 1.2 s";
    // Half of the second phase has covered 0.5^T of its turn.
    const double t = 342 / 270.0;
    advance(t / 2);
    EXPECT_NEAR(pointer->getRotation() - 1440, 342 * std::pow(0.5, t), 12);
    EXPECT_EQ(stops, 0);
    advance(t / 2 - 0.05);
    EXPECT_EQ(stops, 0) << "not before 1.2 + Δ/270 s";
    advance(0.1);
    EXPECT_EQ(stops, 1);
    EXPECT_FLOAT_EQ(pointer->getRotation(), 342);
    advance(3);
    EXPECT_EQ(stops, 1);
    EXPECT_FLOAT_EQ(pointer->getRotation(), 342) << "nothing runs after the stop";
}

TEST_F(WheelSpins, IndexesThatAreNoSectorDoNothing) {
    const Value cases[] = {Value(), Value(0), Value(-1), Value(11), Value(2.5), Value(1e12),
                           Value("3"), Value(std::nan("")), Value(plat::ValueList{Value(1)})};
    WheelSpin spin;
    for (const auto& index : cases) {
        EXPECT_FALSE(spin.plan(index)) << index.toString();
        EXPECT_FALSE(spin.start(pointer, index, [this] { ++stops; })) << index.toString();
        EXPECT_FALSE(spin.spinning());
    }
    EXPECT_FALSE(spin.start(nullptr, Value(3), [this] { ++stops; }));
    advance(3);
    EXPECT_EQ(stops, 0);
    EXPECT_DOUBLE_EQ(spin.angle(), 0);
    EXPECT_FLOAT_EQ(pointer->getRotation(), 0);
}

TEST_F(WheelSpins, AStartDuringASpinFinishesTheRunningOneFirst) {
    WheelSpin spin;
    std::vector<int> stopped;
    ASSERT_TRUE(spin.start(pointer, Value(3), [&] { stopped.push_back(3); }));
    advance(0.5);
    ASSERT_TRUE(spin.start(pointer, Value(5), [&] { stopped.push_back(5); }));
    EXPECT_EQ(stopped, std::vector<int>{3}) << "the first spin's acknowledgement, at once";
    // From 90 to 162: the second spin turns 72 after its four turns.
    advance(1.2 + 72 / 270.0 + 0.1);
    EXPECT_EQ(stopped, (std::vector<int>{3, 5}));
    EXPECT_FLOAT_EQ(pointer->getRotation(), 162);
}

TEST_F(WheelSpins, APointerThatGoesAwayTakesItsSpinAlong) {
    WheelSpin spin;
    ASSERT_TRUE(spin.start(pointer, Value(2), [this] { ++stops; }));
    advance(0.3);
    pointer->removeFromParent();
    pointer.reset();
    advance(3);
    EXPECT_EQ(stops, 0);
    // A new pointer spins from the stored angle.
    pointer = plat::Node::create();
    scene()->addChild(pointer);
    EXPECT_DOUBLE_EQ(spinOut(spin, 2).delta, 360);
    EXPECT_EQ(stops, 1);
}

}  // namespace
