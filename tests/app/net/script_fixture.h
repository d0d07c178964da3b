// Set-up shared by the push, notice and task tests: a headless app with a world the
// pushes can look at, a fresh network client and settings store, a fake game server
// for the requests, and a recorder of every event the pushes raise.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/user_default.h"
#include "platform/native/native_hooks.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/native_events.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"
#include "src/config.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace msg = plat::msg;

class ScriptTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        app::game = app::Game();
        app::UserConfig = std::make_unique<app::UserConfigStore>();
        app::createNetClient();
        recordAll();
    }
    void TearDown() override {
        config::PLATFORM_BANSHU = false;
        plat::NativeHooks::instance().remove("show_player_title");
        app::nativeWorldHooks() = app::NativeWorldHooks();
        world.reset();
        app::destroyNetClient();
        app::UserConfig.reset();
        HeadlessApp::TearDown();
    }

    // Every event a push, a notice or a task message can raise.
    void recordAll() {
        using namespace app;
        for (const std::string& name :
             {EVENT_OPEN_PANEL, EVENT_ITEM_TIME, EVENT_SHOW_GUIDE, EVENT_END_GUIDE, EVENT_BETTER_ITEM,
              EVENT_TASK_CHANGE, EVENT_SHOW_FLY, EVENT_HANDLE_FUNC_PREVIEW, EVENT_SHOW_TASK_TIPS,
              EVENT_PANEL_ON_ALERT, EVENT_SHOW_BOTTOM, EVENT_SHOW_TIPS, EVENT_HIDE_TIPS, EVENT_EXTEND_VISIBLE,
              EVENT_CLOSE_PANEL, EVENT_OPEN_NEWFUNC, EVENT_SWITCH_AUTO_SKILL, EVENT_GUI_BUTTON,
              EVENT_SHOW_GESTURE_GUIDE, EVENT_REMOVE_GESTURE_GUIDE, EVENT_SWITCH_UI_MODE, EVENT_SHOW_REDPOINT,
              EVENT_REMOVE_REDPOINT, EVENT_ITEM_USELIMIT_CHANGE, EVENT_CONTINUE_TASK, EVENT_SHOW_TASK_ANIM,
              EVENT_FRESH_NPC, EVENT_BUFF_GOT_ANIMATION, EVENT_REFRESH_BOSS, EVENT_PUSH_PANEL_DATA,
              EVENT_LABEL_ZC, EVENT_ADD_ALERT, EVENT_CHAT_MSG, EVENT_MENPAI_BATTLE})
            app::NetClient->addEventListener(name, [this](const plat::Value& ev) { events.push_back(ev); });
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

    static void deliver(plat::ByteArray& b) {
        plat::ByteArray in(b.bytes());
        app::NetClient->ParseMsg(in);
    }
    // A push of `type`: plain body for flag 0, packed above.
    static void push(const std::string& type, const std::string& body, int flag = 0) {
        plat::ByteArray b;
        b.writeShort(msg::cNotifyPushLuaTable);
        b.writeString(type);
        b.writeInt(flag);
        if (flag > 0) b.writeStringByZip(body);
        else b.writeString(body);
        deliver(b);
    }

    // The own character (id 1, named "me") and two players near it.
    void enterWorld() {
        world = std::make_unique<plat::test::FakeWorld>();
        world->enterMap("v001", plat::test::FakeWorld::openGrid(40, 40));
        world->enterSelf(1, 10, 10);
        world->enterGhost(2, app::Const::GHOST_PLAYER, "ally", 11, 10);
        world->enterGhost(3, app::Const::GHOST_PLAYER, "rival", 12, 10);
        app::nativeWorldHooks().getMainAvatar = [] { return plat::NetCC::instance().getMainGhost(); };
    }

    bool connect() {
        app::NetClient->connect("127.0.0.1", server.port());
        if (!server.pumpUntil([] { return app::NetClient->_connected; })) return false;
        app::NetClient->mGameEntered = true;  // the fixture plays inside an entered game
        return true;
    }

    test::FakeGameServer server;
    std::vector<plat::Value> events;
    std::unique_ptr<plat::test::FakeWorld> world;
};
