// The left-centre and left-bottom parts on the headless client, connected to the fake
// game server: the shipped layouts, an own avatar, the wall clock pinned (it moves with
// the frames), pushes raised as the script channel raises them, and the script requests
// read back from the server.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/native/world_constants.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "protocol/message_table.h"
#include "src/app/bus/events.h"
#include "src/app/hud/UILeftCenter.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILuaLoader.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/fake_world.h"

namespace app::trackertest {

using plat::Value;
inline constexpr int64_t kEpoch = 1'700'000'000;
inline constexpr int kSelf = 7001;
inline constexpr char kOwnName[] = "me";  // the fake world names the own entity

class TrackerTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        plat::Director::instance().getClock().pinWallSeconds(kEpoch);
        world.emplace();
        world->enterSelf(kSelf, 10, 10, {{plat::world::net_level, 30}});
        for (const std::string& e : {EVENT_OPEN_PANEL, EVENT_SHOW_TIPS, EVENT_FRESH_FUBEN, EVENT_SHOW_FLY, EVENT_VOICE_HANDLE}) record(e);
    }
    void TearDown() override {
        plat::Director::instance().getClock().unpinWall();
        world.reset();
        PanelHost::TearDown();
    }
    // Loads a part's layout onto the scene and builds it.
    plat::WidgetPtr buildPart(const std::string& layout, void (*init)(const plat::WidgetPtr&), int z) {
        auto r = UILuaLoader::load("uilayout/" + layout + ".uif");
        EXPECT_TRUE(r) << layout;
        if (!r) return nullptr;
        scene()->addChild(r, z);
        init(r);
        step(1);
        return r;
    }
    plat::WidgetPtr buildLeftCenter() { return lc = buildPart("LCPart", UILeftCenter::init_ui, 10); }

    // Raises the push and runs one frame, where the countdowns it starts take their first step.
    void push(const std::string& type, const std::string& json) {
        NetClient->dispatchEvent(EVENT_PUSH_PANEL_DATA, {{"type", type}, {"data", json}});
        step(1);
    }
    void pushBody(const std::string& type, const Value& body) { push(type, body.toJson()); }

    // Script requests to `path` seen by the server, their texts as sent.
    std::vector<std::string> requests(const std::string& path, size_t atLeast = 0) {
        std::vector<std::string> out;
        for (int round = 0; round < 6; ++round) {
            out.clear();
            for (const auto& r : gameServer().received()) {
                if (r.id != plat::msg::cReqPushLuaTable) continue;
                auto body = r.body();
                if (body.readString() != path) continue;
                out.push_back(body.readString());
            }
            if (out.size() >= atLeast) break;
            gameServer().expect(plat::msg::cReqPushLuaTable);
            gameServer().pumpScript(40);
        }
        return out;
    }
    static std::string action(const char* id) { return Value(plat::ValueMap{{"actionid", id}}).toJson(); }
    static std::string actionWith(const char* id, const Value& params) {
        return Value(plat::ValueMap{{"actionid", id}, {"params", params}}).toJson();
    }

    plat::NodePtr under(const plat::NodePtr& root, const std::string& name) { return tracker::find<plat::Node>(root, name); }
    std::string text(const plat::NodePtr& root, const std::string& name) { return tracker::textOf(root, name); }
    bool shown(const plat::NodePtr& root, const std::string& name) {
        auto n = under(root, name);
        return n && n->isVisible();
    }
    // Presses a widget as a finger would, straight on it (the layouts stack widgets, so a
    // tap at a point could land on another one).
    bool press(const plat::NodePtr& root, const std::string& name) { return pressWidget(tracker::find(root, name)); }
    static bool pressWidget(const plat::WidgetPtr& w) {
        if (!w) return false;
        plat::Touch t;
        t.location = t.startLocation = t.previous = w->convertToWorldSpace({w->getContentSize().width / 2, w->getContentSize().height / 2});
        if (!w->onTouchBegan(t)) return false;
        w->onTouchEnded(t);
        return true;
    }

    std::optional<plat::test::FakeWorld> world;
    plat::WidgetPtr lc;
};

}  // namespace app::trackertest
