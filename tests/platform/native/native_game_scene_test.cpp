/*
 * Runs a NativeGameScene under the Director and records, as words in one shared list, when its
 * enter, update and exit hooks are called through the LuaEventListener. The tests step some frames
 * and then read order and counts from that list. Listener and Director are singletons, so the
 * fixture empties both before and after each test.
 */
#include "platform/native/native_game_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/lua_event_listener.h"

using namespace plat;

namespace {

class NativeGameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        auto& reg = LuaEventListener::instance();
        reg.clear();
        reg.addLuaEventListener(kEventSceneGameEnter, "scene_game_enter", [this](const ValueList& a) {
            calls.push_back("enter");
            // An enter call without arguments leaves entered null, so the test fails on its
            // comparison instead of indexing an empty list.
            entered = a.empty() ? nullptr : a[0].asNode();
            return Value();
        });
        reg.addLuaEventListener(kEventSceneGameUpdate, "game_scene_update", [this](const ValueList&) {
            calls.push_back("update");
            return Value();
        });
        reg.addLuaEventListener(kEventSceneGameExit, "scene_game_exit", [this](const ValueList&) {
            calls.push_back("exit");
            return Value();
        });
    }
    void TearDown() override {
        // The hooks capture this fixture, so they have to go before it is destroyed.
        LuaEventListener::instance().clear();
        Director::instance().reset();
    }
    std::vector<std::string> calls;
    NodePtr entered;
};

TEST_F(NativeGameSceneTest, CallsEnterThenUpdatePerFrameThenExit) {
    auto scene = NativeGameScene::create();
    Director::instance().runWithScene(scene);
    Director::instance().step(3);
    EXPECT_EQ(entered, scene);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "enter");
    // The count is held against the scene's own counter, with a floor of 2 for the 3 steps rather
    // than an exact number.
    size_t updates = std::count(calls.begin(), calls.end(), std::string("update"));
    EXPECT_EQ(updates, scene->updates());
    EXPECT_GE(updates, 2u);

    Director::instance().replaceScene(Scene::create());
    Director::instance().step(2);
    EXPECT_EQ(calls.back(), "exit");
    // No update reaches the hooks once the scene has left.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("update")), long(updates));
}

TEST_F(NativeGameSceneTest, RunsWithoutRegisteredHooks) {
    LuaEventListener::instance().clear();
    auto scene = NativeGameScene::create();
    Director::instance().runWithScene(scene);
    Director::instance().step(2);
    EXPECT_GE(scene->updates(), 1u);
}

}  // namespace
