/*
 * Turns a one-finger drag into a rotation of skill boxes along an arc and then eases them to a
 * rest angle. attach() stores the nodes and registers the touch handlers, which share one state
 * object. A drag start records the finger's angle and the boxes' angles, moves place the boxes
 * relative to those records, and the end of the drag queues the snap. Rotations are measured from
 * the stored angles and never added up, so the angles must be stored afresh before a new drag or
 * snap.
 */
#include "src/app/hud/skill_wheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/ui/touch_dispatcher.h"
#include "src/app/game.h"

namespace app::skill_wheel {

namespace {

// Degrees per radian: multiply to get degrees, divide before calling cos or sin.
constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr float kSnapWait = 0.01f;

struct Tracked {
    int id = 0;
    plat::Vec2 start;
    double startAngle = 0;
    double speed = 1;
    double lastUpdate = 0;
};

struct State {
    plat::NodeRef boxSkills;
    std::array<plat::NodeRef, kBoxes> boxes;
    // Holds degrees despite its name: the base angles to which a rotation is applied.
    std::array<double, kBoxes> radian{};
    std::optional<Tracked> tracked;
    std::vector<int> claimed;  // touches taken without tracking (the screen corner)
    double rotation = 0;
    std::shared_ptr<plat::EventListenerTouchOneByOne> listener;
};

State& state() {
    static State s;
    return s;
}

// Points on either axis do not count as lower right.
bool lowerRight(plat::Vec2 p) { return p.x > 0 && p.y < 0; }

plat::Vec2 toWheel(plat::Vec2 world) {
    auto node = state().boxSkills.lock();
    return node ? node->convertToNodeSpace(world) : world;
}

bool inScreenCorner(plat::Vec2 screen) {
    const float width = plat::Director::instance().getWinSize().width;
    return screen.y < touchRadius && screen.x > width - touchRadius;
}

bool onBegan(plat::Touch& touch) {
    State& s = state();
    const plat::Vec2 p = toWheel(touch.location);
    // Compares squared distances in wheel space; touches more than 260 from the centre are left to
    // other listeners.
    if (double(p.x) * p.x + double(p.y) * p.y > double(touchRadius) * touchRadius) return false;
    // With a drag already tracked, a second finger skips this branch and can only be claimed
    // through the corner test.
    if (!lowerRight(p) && !s.tracked) {
        // A new drag takes over from a snap still running.
        if (auto node = s.boxSkills.lock()) node->stopActionByTag(kSnapActionTag);
        // The snap must be stopped before the angles are stored, or its queued steps would go on
        // placing boxes from the new base.
        s.tracked = Tracked{touch.id, p, convertRadian(p), speedFactorOf(p), Game::getTime()};
        initSkillBoxRadian();
        s.rotation = 0;
        return true;
    }
    if (inScreenCorner(touch.location)) {
        s.rotation = 0;
        s.claimed.push_back(touch.id);
        return true;
    }
    return false;
}

void onMoved(plat::Touch& touch) {
    State& s = state();
    if (!s.tracked || s.tracked->id != touch.id) return;
    const double now = Game::getTime();
    if (now - s.tracked->lastUpdate <= kDragIntervalMs) return;
    s.tracked->lastUpdate = now;
    const plat::Vec2 p = toWheel(touch.location);
    // This quadrant covers the angles between -90 and 0; while the finger is there the wheel stays
    // where it was.
    if (lowerRight(p)) return;
    // A drag begun at (100, 0) has speed 100 / 215, about 0.47, so moving the finger to 90 degrees
    // turns the wheel by about 42.
    s.rotation = (convertRadian(p) - s.tracked->startAngle) * s.tracked->speed;
    updateSkillPosition(s.rotation);
}

void forget(int id) {
    auto& claimed = state().claimed;
    claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
}

void onEnded(plat::Touch& touch) {
    State& s = state();
    forget(touch.id);
    // The end of a touch that was only claimed, or of another finger, must not snap the wheel.
    if (!s.tracked || s.tracked->id != touch.id) return;
    s.tracked.reset();
    relocateSkillBox();
}

void onCancelled(plat::Touch& touch) {
    State& s = state();
    forget(touch.id);
    if (s.tracked && s.tracked->id == touch.id) s.tracked.reset();
    relocateSkillBox();
}

}  // namespace

double convertRadian(plat::Vec2 p) {
    const double x = p.x, y = p.y;
    if (x == 0) return y == 0 ? 0 : y > 0 ? 90 : -90;
    if (y == 0) return x > 0 ? 0 : 180;
    // atan covers only -90 to 90, so points with negative x are shifted by 180: (-1, -1) gives 45
    // + 180 = 225, while (1, -1) gives -45. The axes are handled above, which also avoids dividing
    // by zero.
    const double a = std::atan(y / x) * kDeg;
    return x < 0 ? a + 180 : a;
}

double snapTarget(double a) {
    double r = std::fmod(a, kSnapStep);
    // fmod keeps the sign of its first argument: -20 leaves -20, which becomes 10, and the target
    // is then -20 - 10 = -30.
    if (r < 0) r += kSnapStep;
    if (r == 0) return a;
    // 40 goes down to 30 and 50 up to 60; the midpoint 45 also goes up, to 60.
    const double target = r < kSnapStep / 2 ? a - r : a - r + kSnapStep;
    return std::clamp(target, kBox1Min, kBox1Max);
}

double speedFactorOf(plat::Vec2 start) {
    const double d = std::hypot(double(start.x), double(start.y));
    return std::min(d / originRadius, 1.0);
}

void attach(const plat::WidgetPtr& boxSkills, const std::array<plat::NodeRef, kBoxes>& boxes) {
    State& s = state();
    // The old listener has to be removed before the state is cleared, because the state holds the
    // handle needed to remove it.
    if (s.listener) plat::TouchDispatcher::instance().removeListener(s.listener);
    s = State{};
    if (!boxSkills) return;
    s.boxSkills = boxSkills;
    s.boxes = boxes;
    auto listener = plat::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = onBegan;
    listener->onTouchMoved = onMoved;
    listener->onTouchEnded = onEnded;
    listener->onTouchCancelled = onCancelled;
    plat::TouchDispatcher::instance().addListener(listener, boxSkills.get());
    s.listener = listener;
}

void initSkillBoxRadian() {
    State& s = state();
    for (int i = 0; i < kBoxes; ++i)
        if (auto box = s.boxes[size_t(i)].lock()) s.radian[size_t(i)] = convertRadian(box->getPosition());
}

void updateSkillPosition(double rotation) {
    State& s = state();
    const double first = s.radian[0] + rotation;
    // One correction is applied to all boxes, which keeps their spacing. With box 1 stored at 60
    // and a rotation of 50, first is 110, the correction -20, and box 1 stops at 90.
    const double correction = first > kBox1Max ? kBox1Max - first : first < kBox1Min ? kBox1Min - first : 0;
    for (int i = 0; i < kBoxes; ++i) {
        auto box = s.boxes[size_t(i)].lock();
        if (!box) continue;
        const double angle = (s.radian[size_t(i)] + rotation + correction) / kDeg;
        box->setPosition(float(originRadius * std::cos(angle)), float(originRadius * std::sin(angle)));
    }
}

void relocateSkillBox() {
    State& s = state();
    auto wheel = s.boxSkills.lock();
    auto first = s.boxes[0].lock();
    if (!wheel || !first) return;
    const double a = convertRadian(first->getPosition());
    const double target = snapTarget(a);
    if (target == a) return;
    const double dir = target > a ? 1 : -1;
    const double distance = std::fabs(target - a);
    const int whole = int(std::floor(distance));
    const double rest = distance - whole;
    // The queued steps are total rotations from this moment's positions, so the base angles are
    // refreshed first. From 40.5 to 30 they run -1 to -10, followed by a last step of -10.5.
    initSkillBoxRadian();
    std::vector<plat::FiniteActionPtr> steps;
    for (int k = 1; k <= whole; ++k) {
        steps.push_back(plat::DelayTime::create(kSnapWait));
        steps.push_back(plat::CallFunc::create([rotation = dir * k] { updateSkillPosition(rotation); }));
    }
    if (rest > 0) {
        steps.push_back(plat::DelayTime::create(kSnapWait));
        // Uses the full difference rather than the last whole degree, so box 1 lands on its
        // target.
        steps.push_back(plat::CallFunc::create([rotation = target - a] { updateSkillPosition(rotation); }));
    }
    wheel->stopActionByTag(kSnapActionTag);
    auto sequence = plat::Sequence::create(std::move(steps));
    sequence->setTag(kSnapActionTag);
    wheel->runAction(sequence);
}

double skillRotation() { return state().rotation; }

double storedAngle(int box) { return box >= 1 && box <= kBoxes ? state().radian[size_t(box - 1)] : 0; }

}  // namespace app::skill_wheel
