// The gesture guide: its overlay, the removal rule, the 30-second timer, and the done
// request the server hears once per shown guide.
#include "src/app/hud/gesture_guide.h"

#include <gtest/gtest.h>

#include "protocol/message_table.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/LayerGuide.h"
#include "src/app/net/net_client.h"
#include "tests/support/panel_host.h"

namespace app {
namespace {

using plat::Value;

// The tests drive the guide only through events and judge it by three results: the overlay node,
// the recorded events and the requests read by the fake server.
class GestureGuideTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        layer = LayerGuide::init();
        scene()->addChild(layer, 200);
        // The removal event is recorded too, so the removals a test raises itself through remove()
        // are counted with any others.
        for (const std::string& name : {EVENT_SWITCH_UI_MODE, EVENT_REMOVE_GESTURE_GUIDE}) record(name);
    }
    void showGuide(bool slideIn) { NetClient->dispatchEvent(EVENT_SHOW_GESTURE_GUIDE, {{"slideIn", slideIn}}); }
    void remove(Value kind = {}) {
        plat::ValueMap m;
        // A nil kind leaves the field out of the event, which makes the nameless removal.
        if (!kind.isNil()) m["slideGuide"] = kind;
        NetClient->dispatchEvent(EVENT_REMOVE_GESTURE_GUIDE, std::move(m));
    }
    plat::NodePtr overlay() { return layer->getChildByName(gesture_guide::kOverlayName); }
    // The done requests the fake server has read; it waits for one request more than
    // `expected`, so a request too many is seen too.
    std::vector<std::string> doneKinds(size_t expected) {
        // The bound is inclusive: for an expected count of 2, three reads are queued.
        for (size_t i = 0; i <= expected; ++i) gameServer().expect(plat::msg::cReqPushLuaTable);
        gameServer().pumpScript(40);
        std::vector<std::string> out;
        for (const auto& r : gameServer().received()) {
            if (r.id != plat::msg::cReqPushLuaTable) continue;
            auto body = r.body();
            if (body.readString() != "map.kingjia.onDoneGuide") continue;
            // The path has to be read first, because the JSON is the second string of the same
            // body. A body that does not parse adds no entry.
            if (auto v = Value::fromJson(body.readString())) out.push_back((*v)["guideType"].asString());
        }
        return out;
    }
    plat::NodePtr layer;
};

TEST_F(GestureGuideTest, OnlyItsOwnGestureOrANamelessRemovalEndsItAndTheServerHearsOnce) {
    showGuide(true);
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->getLocalZOrder(), 30);
    EXPECT_EQ(overlay()->getChildrenCount(), 5u);
    remove("slideOut");
    EXPECT_TRUE(overlay());
    remove("slideIn");
    EXPECT_FALSE(overlay());
    remove();  // nothing shown: nothing sent
    showGuide(false);
    remove();
    EXPECT_FALSE(overlay());
    // The nameless removal still reports the kind of the guide it ended: "slideOut" for slideIn =
    // false.
    EXPECT_EQ(doneKinds(2), (std::vector<std::string>{"slideIn", "slideOut"}));
}

TEST_F(GestureGuideTest, ThirtySecondsWithoutTheGestureSwitchTheModeThenEndIt) {
    showGuide(false);
    // 29.5 s and then 1 s more put the 30-second mark between the two checks.
    advance(29.5);
    EXPECT_TRUE(events(EVENT_SWITCH_UI_MODE).empty());
    advance(1);
    ASSERT_EQ(events(EVENT_SWITCH_UI_MODE).size(), 1u);
    EXPECT_EQ(events(EVENT_SWITCH_UI_MODE)[0]["mode"].asInt(), Const::UI_SIMPLIFIED);
    EXPECT_FALSE(overlay());
    EXPECT_EQ(doneKinds(1), std::vector<std::string>{"slideOut"});
}

TEST_F(GestureGuideTest, AGestureMadeInTimeStopsTheTimer) {
    showGuide(true);
    advance(5);
    remove("slideIn");
    // This reaches 35 s after the guide was shown, past the moment its timer would have fired.
    advance(30);
    EXPECT_TRUE(events(EVENT_SWITCH_UI_MODE).empty());
    EXPECT_EQ(events(EVENT_REMOVE_GESTURE_GUIDE).size(), 1u);
    EXPECT_EQ(doneKinds(1), std::vector<std::string>{"slideIn"});
}

}  // namespace
}  // namespace app
