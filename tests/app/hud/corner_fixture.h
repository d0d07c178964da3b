// A corner HUD part on the headless game scene: the network client connected to the fake game
// server, the main role on a recording port, the part's layout loaded and handed to its
// init, the notices and the script-channel requests recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_messages.h"
#include "platform/ui/touch_dispatcher.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/world/main_role.h"
#include "tests/app/scenes/game_scene_fixture.h"
#include "tests/support/fake_main_role_port.h"
#include "tests/support/platform/widget_helpers.h"

namespace corner_hud {

struct LuaRequest {
    std::string path, text;
};

class CornerHudTest : public gs::GameSceneTest {
protected:
    static constexpr int kSelf = 1;

    void SetUp() override {
        GameSceneTest::SetUp();
        gameServer().accept();
        app::NetClient->connect("127.0.0.1", gameServer().port());
        ASSERT_TRUE(gameServer().pumpUntil([] { return app::NetClient->_connected; }));
        auto owned = std::make_unique<test::FakeMainRolePort>();
        port = owned.get();
        app::createMainRole(std::move(owned));
        app::MainRole->mID = kSelf;
        // A plain scene: the HUD chain of the game scene's enter hook would build every part.
        host = plat::Scene::create();
        plat::Director::instance().runWithScene(host);
        step(1);
        app::NetClient->addEventListener("EVENT_ADD_ALERT", [this](const plat::Value& e) {
            alerts.push_back(e["msg"].toString() + "|" + e["type"].toString());
        });
    }
    void TearDown() override {
        app::destroyMainRole();
        GameSceneTest::TearDown();
    }

    // Loads a layout into the scene and hands its root to the part's init.
    plat::WidgetPtr build(const std::string& layout, void (*init)(const plat::WidgetPtr&)) {
        auto root = app::UILuaLoader::load("uilayout/" + layout + ".uif");
        EXPECT_TRUE(root) << layout;
        if (!root) return nullptr;
        host->addChild(root);
        init(root);
        step(1);
        return root;
    }
    template <class T = plat::Widget>
    std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
        return std::dynamic_pointer_cast<T>(root->findByName(name));
    }
    // Taps the centre of a widget.
    void tapOn(const plat::NodePtr& w) { plat::testing::tapAt(plat::testing::centreOf(*w)); }
    void touch(plat::TouchPhase phase, plat::Vec2 at, int id = 1) {
        plat::TouchDispatcher::instance().queueTouch(phase, id, at);
        step(1);
    }
    void seconds(double s) { step(int(s * 40 + 0.5)); }

    // Lets the server read every request sent so far: a server-command marker follows them.
    void flushRequests() {
        gameServer().readUntil(plat::msg::cReqServerScript);
        app::NetClient->ServerScript("marker");
        ASSERT_TRUE(gameServer().pumpScript());
    }
    size_t sentCount(uint16_t id) {
        flushRequests();
        return gameServer().receivedCount(id);
    }
    // The script-channel requests the server has read so far.
    std::vector<LuaRequest> luaRequests() {
        flushRequests();
        std::vector<LuaRequest> out;
        for (const auto& r : gameServer().received()) {
            if (r.id != plat::msg::cReqPushLuaTable) continue;
            auto body = r.body();
            LuaRequest q;
            q.path = body.readString();
            q.text = body.readString();
            out.push_back(q);
        }
        return out;
    }
    size_t alertCount(const std::string& line) const {
        return size_t(std::count(alerts.begin(), alerts.end(), line));
    }
    void addBuff(int id, const plat::Value& def, double timeRemain = 0, bool enable = true) {
        app::NetBuff b;
        b.buffId = id;
        b.buffdef = def;
        b.timeRemain = timeRemain;
        b.enable = enable;
        b.starttime = plat::Director::instance().getClock().wallSeconds();
        app::NetClient->mNetBuff[kSelf][id] = b;
    }

    // The native layer's definition of a buff, as the server sends it.
    void defineBuff(int id, const std::string& desp, int ui, int uisort = 0) {
        plat::wmsg::BuffDef d;
        d.id = id;
        d.name = "buff" + std::to_string(id);
        d.icon = "buff_icon";
        d.desp = desp;
        d.ui = ui;
        d.uisort = uisort;
        plat::NetCC::instance().onMessage(plat::wmsg::write(d));
    }

    // A potion definition (cooldown mDC) and stacks of it at bag positions.
    void potion(int type, int mDC, std::vector<std::pair<int, int>> stacks) {
        app::ItemDef d;
        d.mTypeID = type;
        d.mIconID = type + 1;
        d.SubType = app::Const::ITEM_TYPE_DRUG;
        d.mDC = mDC;
        d.mName = "药" + std::to_string(type);
        app::NetClient->mItemDesp[type] = d;
        for (auto [pos, number] : stacks) {
            app::NetItem item;
            item.position = pos;
            item.mTypeID = type;
            item.mNumber = number;
            app::NetClient->mItems[pos] = item;
        }
    }
    // The bag-use requests the server read: (position, type) each.
    std::vector<std::pair<int, int>> bagUses() {
        flushRequests();
        std::vector<std::pair<int, int>> out;
        for (const auto& r : gameServer().received()) {
            if (r.id != plat::msg::cReqBagUseItem) continue;
            auto body = r.body();
            const int pos = body.readInt();
            out.push_back({pos, body.readInt()});
        }
        return out;
    }

    test::FakeMainRolePort* port = nullptr;
    std::shared_ptr<plat::Scene> host;
    std::vector<std::string> alerts;
};

}  // namespace corner_hud
