// The game scene on the headless client: the network client, the fake world with a map
// and the own avatar, the screen rows and layouts, and a native game scene holding a
// map layer. Frames are stepped on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_game_scene.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "platform/net/socket_manager.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/scenes/scene_game_view.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "src/app/world/main_role.h"
#include "src/config.h"
#include "tests/support/app_fixture.h"
#include "tests/support/platform/fake_world.h"

namespace gs {

namespace w = plat::world;

class GameSceneTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        plat::SocketManager::instance().stopSocket();
        startNet();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::installLayoutLoader();
        app::registerAllScreens();
        world = std::make_unique<plat::test::FakeWorld>();
        world->enterMap("v001", plat::test::FakeWorld::openGrid(60, 60));
        world->enterSelf(1, 20, 20, {{w::net_hp, 100}, {w::net_maxhp, 100}, {w::net_level, 5}});
        app::NetClient->mNetMap.mMapID = plat::Value("v001");
        config::PLATFORM_TEST = true;
        // The fake world records native events; the scene's hooks go on top.
        app::UISceneGame = app::UISceneGameImpl{};
        // In the module reload's order: the scene's hooks first, then the main role.
        app::loadSceneGameModule();
        app::createMainRole();
        recordEvents();
    }
    void TearDown() override {
        if (auto running = plat::Director::instance().getRunningScene()) app::scene_game_exit(running);
        app::MAIN_IS_IN_GAME = false;
        config::PLATFORM_TEST = false;
        app::destroyMainRole();
        world.reset();
        plat::LuaEventListener::instance().clear();
        plat::NativeHooks::instance().clear();
        AppFixture::TearDown();
    }

    // A native game scene with a map layer that holds the entities' living layer.
    std::shared_ptr<plat::NativeGameScene> makeScene() {
        auto s = plat::NativeGameScene::create();
        auto map = plat::Node::create();
        map->setName("map_dest");
        s->addChild(map);
        auto alive = plat::Node::create();
        alive->setName("map_alive");
        map->addChild(alive);
        const auto& living = plat::CCGhostManager::instance().getLivingLayer();
        if (living) {
            if (living->getParent()) living->removeFromParent(false);
            map->addChild(living);
        }
        return s;
    }
    // Enters the scene and runs its build chain to the end.
    void enter(int frames = 30) {
        scene = makeScene();
        plat::Director::instance().runWithScene(scene);
        step(frames);
    }
    void recordEvents() {
        for (const char* name : kRecorded)
            app::NetClient->addEventListener(name, [this](const plat::Value& e) { events.push_back(e); });
    }
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : events) n += e["name"].asString() == name;
        return n;
    }
    const plat::Value& last(const std::string& name) const {
        static const plat::Value nil;
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)["name"].asString() == name) return *it;
        return nil;
    }
    void raise(const std::string& name, plat::ValueMap fields = {}) { app::NetClient->dispatchEvent(name, std::move(fields)); }
    plat::PixesGhost* drawn(int id) { return plat::CCGhostManager::instance().getPixesGhostByID(id); }
    // The screen point of an entity's tile centre.
    plat::Vec2 screenPointOf(int id) { return drawn(id)->convertToWorldSpace({0, 0}) + plat::Vec2{0, 0}; }

    static constexpr const char* kRecorded[] = {"EVENT_SHOW_TIPS", "EVENT_SHOW_REDPOINT", "EVENT_CHECK_BETTER_EQUIP",
                                                "EVENT_EXTEND_VISIBLE", "EVENT_OPEN_PANEL", "EVENT_SHOW_FLY"};
    std::unique_ptr<plat::test::FakeWorld> world;
    std::shared_ptr<plat::NativeGameScene> scene;
    std::vector<plat::Value> events;
};

}  // namespace gs
