// The gesture layer: the pinch thresholds and the gesture that stands, the main-quest
// gate, cancelled fingers, and the screen-touched notice raised before the widgets below
// see the end of a touch.
#include "src/app/hud/LayerTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/touch_dispatcher.h"
#include "platform/ui/widget.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "tests/support/app_fixture.h"

namespace {

namespace T = app::LayerTouch;
using plat::TouchPhase;
using plat::Vec2;

// Drives the real gesture layer with dispatched touches and writes the events it raises, in order,
// into one list. SetUp opens the quest gate, so cases that are not about the gate can expect
// gestures to pass.
class Gesture : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startNet();
        layer = T::init();
        // The layer sits at 300, far above the button that a later case adds at 20; the order of
        // notice and button checked there depends on this.
        scene()->addChild(layer, 300);
        for (const std::string& name : {app::EVENT_SWITCH_UI_MODE, app::EVENT_REMOVE_GESTURE_GUIDE, app::EVENT_SCREEN_TOUCHED})
            app::NetClient->addEventListener(name, [this](const plat::Value& e) {
                std::string line = e["name"].asString();
                // Mode and guide are added when the event has them, giving lines such as
                // "EVENT_SWITCH_UI_MODE 100" that hold both the event and its argument.
                if (e["mode"].isNumber()) line += " " + std::to_string(e["mode"].asInt());
                if (e["slideGuide"].isString()) line += " " + e["slideGuide"].asString();
                raised.push_back(line);
            });
        setMainQuest(100550);
    }
    void setMainQuest(std::optional<int> state) {
        // The old task goes first, so an empty state leaves the client with no main quest at all,
        // which is one of the two closed cases of the gate.
        app::NetClient->mTasks.erase(1000);
        if (!state) return;
        app::NetTask t;
        t.mTaskID = 1000;
        t.mState = *state;
        app::NetClient->storeTask(t);
    }
    void touch(TouchPhase phase, int id, Vec2 at) { plat::TouchDispatcher::instance().dispatch(phase, id, at); }
    // Two fingers 200 px apart, moved through the given spacings, then lifted.
    void pinch(const std::vector<float>& spacings, float dy = 0) {
        touch(TouchPhase::Began, 1, {500, 500});
        touch(TouchPhase::Began, 2, {700, 500});
        for (float s : spacings) touch(TouchPhase::Moved, 2, {500 + s, 500 + dy});
        touch(TouchPhase::Ended, 1, {500, 500});
        touch(TouchPhase::Ended, 2, {500 + (spacings.empty() ? 200 : spacings.back()), 500});
    }
    std::vector<std::string> gestures() const {
        std::vector<std::string> out;
        for (const auto& r : raised)
            if (r.rfind(app::EVENT_SCREEN_TOUCHED, 0) != 0) out.push_back(r);
        return out;
    }

    plat::NodePtr layer;
    std::vector<std::string> raised;
};

const std::vector<std::string> kSlideOut = {"EVENT_SWITCH_UI_MODE 100", "EVENT_REMOVE_GESTURE_GUIDE slideOut"};
const std::vector<std::string> kSlideIn = {"EVENT_SWITCH_UI_MODE 101", "EVENT_REMOVE_GESTURE_GUIDE slideIn"};

TEST_F(Gesture, PinchThresholds) {
    struct Case {
        const char* what;
        std::vector<float> spacings;
        std::vector<std::string> raised;
    };
    // Spacing is measured against the 200 at the start, not against the last decision. With {260,
    // 200} the second move is 60 closer than the first, but equal to the start, so the earlier
    // decision stands. With {260, 140} it ends 60 below the start, which decides anew.
    const Case cases[] = {
        {"spread by exactly 50 is no gesture", {250}, {}},
        {"spread by 51 simplifies", {251}, kSlideOut},
        {"spread by 60 and back still simplifies", {260, 200}, kSlideOut},
        {"brought together by 51 completes", {149}, kSlideIn},
        {"out then in: the last decided stands", {260, 140}, kSlideIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raised.clear();
        pinch(c.spacings);
        EXPECT_EQ(gestures(), c.raised);
    }
}

TEST_F(Gesture, VerticalMovesAndAThirdFingerChangeNothing) {
    // With the second finger 300 px higher the true distance grows from 200 to about 360, yet
    // nothing is raised: horizontal spacing alone counts.
    pinch({200, 200}, 300);
    EXPECT_TRUE(gestures().empty());
    touch(TouchPhase::Began, 1, {500, 500});
    touch(TouchPhase::Began, 2, {700, 500});
    touch(TouchPhase::Began, 3, {100, 100});
    // The third finger travels 1300 px sideways, which would be far beyond the threshold if it
    // were tracked.
    touch(TouchPhase::Moved, 3, {1400, 100});
    EXPECT_EQ(T::trackedFingers(), 2u);
    touch(TouchPhase::Ended, 1, {500, 500});
    touch(TouchPhase::Ended, 2, {700, 500});
    touch(TouchPhase::Ended, 3, {1400, 100});
    EXPECT_TRUE(gestures().empty());
}

TEST_F(Gesture, MainQuestGate) {
    // The gate is closed without a main quest and at 100549, and open at 100550. The pinch itself
    // spreads by 100, so the gate is the sole reason for the silence.
    for (std::optional<int> state : {std::optional<int>(), std::optional<int>(100549)}) {
        setMainQuest(state);
        pinch({300});
        EXPECT_TRUE(gestures().empty());
        EXPECT_EQ(T::pendingGesture(), "") << "the dropped gesture does not carry over";
    }
    setMainQuest(100550);
    pinch({300});
    EXPECT_EQ(gestures(), kSlideOut);
}

TEST_F(Gesture, CancelledFingersLeaveAndDropTheirGesture) {
    touch(TouchPhase::Began, 1, {500, 500});
    touch(TouchPhase::Began, 2, {700, 500});
    // The spread of 200 has already decided a gesture here. Cancelling must drop it and also free
    // both finger places, since the layer tracks two and the next pinch needs them.
    touch(TouchPhase::Moved, 2, {900, 500});
    touch(TouchPhase::Cancelled, 1, {500, 500});
    touch(TouchPhase::Cancelled, 2, {900, 500});
    EXPECT_EQ(T::trackedFingers(), 0u);
    EXPECT_TRUE(gestures().empty());
    pinch({300});
    EXPECT_EQ(gestures(), kSlideOut) << "a pinch after two cancelled fingers works";
}

TEST_F(Gesture, ScreenTouchedOncePerLiftBeforeTheButtonBelow) {
    auto button = plat::Widget::create();
    button->setContentSize({200, 100});
    button->setPosition(400, 400);
    button->setTouchEnabled(true);
    button->setSwallowTouches(true);
    button->addTouchEventListener([this](plat::Widget*, plat::Widget::TouchEventType type) {
        if (type == plat::Widget::TouchEventType::ENDED) raised.push_back("button end");
    });
    scene()->addChild(button, 20);
    touch(TouchPhase::Began, 1, {450, 450});
    touch(TouchPhase::Began, 2, {1000, 900});
    touch(TouchPhase::Ended, 1, {450, 450});
    touch(TouchPhase::Ended, 2, {1000, 900});
    touch(TouchPhase::Began, 3, {1000, 900});
    touch(TouchPhase::Cancelled, 3, {1000, 900});
    // Two lifts give two notices, and the cancelled third finger gives none. The first notice
    // precedes the button's own end event although the button swallows its touches.
    EXPECT_EQ(raised, (std::vector<std::string>{"EVENT_SCREEN_TOUCHED", "button end", "EVENT_SCREEN_TOUCHED"}));
}

}  // namespace
