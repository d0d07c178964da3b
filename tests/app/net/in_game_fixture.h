// The network client in the world: NetTest plus the native world layer with the own
// character on a map, messages handed to both readers as the socket does, and the
// requests the fake server received.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/director.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_messages.h"
#include "src/app/const.h"
#include "src/app/net/main_role_hooks.h"
#include "tests/app/net/net_fixture.h"
#include "tests/support/platform/fake_world.h"

class InGameTest : public NetTest {
protected:
    static constexpr int kSelf = 7001;

    void SetUp() override {
        NetTest::SetUp();
        world.emplace();
        app::mainRoleHooks() = app::MainRoleHooks{};
        app::MAIN_IS_IN_GAME = false;
    }
    void TearDown() override {
        app::mainRoleHooks() = app::MainRoleHooks{};
        app::MAIN_IS_IN_GAME = false;
        world.reset();
        NetTest::TearDown();
    }

    // A message to the native layer (when it reads the kind) and then to the client.
    void deliver(uint16_t id, const test::FakeGameServer::Fill& fill = {}) {
        plat::ByteArray b(test::FakeGameServer::message(id, fill));
        plat::NetCC::instance().onMessage(b);
        b.rewind();
        app::NetClient->ParseMsg(b);
    }
    void deliver(const plat::ByteArray& msg) {
        plat::NetCC::instance().onMessage(msg);
        plat::ByteArray b(msg.bytes());
        app::NetClient->ParseMsg(b);
    }
    // The map (a fallback grid) and the own character, a warrior unless told.
    void enterWorld(const std::string& mapId = "v001", int x = 10, int y = 10, int job = app::Const::JOB_ZS,
                    int gender = app::Const::GENDER_MALE, int mp = 100, int level = 30) {
        deliver(plat::wmsg::writeMapEnter(mapId, mapId, "地图" + mapId));
        world->enterSelf(kSelf, x, y,
                         {{app::Const::net_job, job}, {app::Const::net_gender, gender}, {app::Const::net_mp, mp},
                          {app::Const::net_level, level}});
    }
    // Connects to the fake server, which then only listens.
    void connect() {
        server.accept();
        ASSERT_TRUE(connectTo(0));
        app::NetClient->mGameEntered = true;  // the fixture plays inside an entered game
    }
    // Runs the server's script to its end (its expects check the requests in order).
    void serverSawAll() {
        EXPECT_TRUE(server.pumpScript(200));
        EXPECT_EQ(server.failure(), "");
    }
    // Runs frames of the virtual clock (25 ms each).
    void advanceMs(double ms) { plat::Director::instance().step(int(ms / 25)); }

    std::optional<plat::test::FakeWorld> world;
};
