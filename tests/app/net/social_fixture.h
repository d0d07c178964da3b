// Shared set-up of the social message tests: the network client connected to the fake
// game server, a fake world for the players in view, and helpers that deliver one
// message or collect the requests the client sent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/net_cc.h"
#include "platform/native/world_constants.h"
#include "platform/native/ghost_manager.h"
#include "src/app/native_events.h"
#include "src/app/user_config.h"
#include "tests/app/net/net_fixture.h"
#include "tests/support/platform/fake_world.h"

class SocialTest : public NetTest {
protected:
    using Fill = test::FakeGameServer::Fill;

    void SetUp() override {
        NetTest::SetUp();
        app::G_.clear();
        app::game.chrName = "me";
        app::game.seedName = "seed-me";
        world = std::make_unique<plat::test::FakeWorld>();
        world->enterMap("m1", plat::test::FakeWorld::openGrid(60, 60));
        server.accept();
        ASSERT_TRUE(connectTo(0));
        app::NetClient->mGameEntered = true;  // the fixture plays inside an entered game
    }
    void TearDown() override {
        app::nativeWorldHooks().getMainAvatar = nullptr;
        app::G_.clear();
        world.reset();
        NetTest::TearDown();
    }

    // The own avatar in view, with extra attributes.
    void showSelf(std::vector<plat::wmsg::Attr> attrs = {}) {
        attrs.push_back({plat::world::net_name, plat::Value("me")});
        world->enterSelf(1, 10, 10, std::move(attrs));
        app::nativeWorldHooks().getMainAvatar = []() -> const plat::NetGhost* {
            return plat::NetCC::instance().getMainGhost();
        };
    }
    // Another player in view.
    void showPlayer(int id, const std::string& name, std::vector<plat::wmsg::Attr> attrs = {}) {
        world->enterGhost(id, plat::world::GHOST_PLAYER, name, 11 + id % 20, 11, std::move(attrs));
    }

    // Hands one message to the client as if the server had sent it.
    void deliver(uint16_t id, const Fill& fill = {}) {
        plat::ByteArray in(test::FakeGameServer::message(id, fill));
        app::NetClient->ParseMsg(in);
    }
    // The same message cut short by `cut` bytes.
    void deliverCut(uint16_t id, const Fill& fill, size_t cut) {
        std::vector<uint8_t> bytes = test::FakeGameServer::message(id, fill);
        bytes.resize(bytes.size() > cut ? bytes.size() - cut : 2);
        plat::ByteArray in(std::move(bytes));
        app::NetClient->ParseMsg(in);
    }

    // Runs `op` and returns the requests it sent: a marker request follows it, and the
    // server reads up to the marker.
    std::vector<test::FakeGameServer::Received> sentBy(const std::function<void()>& op) {
        size_t from = server.received().size();
        op();
        server.readUntil(msg::cReqUpdateTicket);
        app::NetClient->UpdateTicket();
        EXPECT_TRUE(server.pumpUntil([&] {
            auto all = server.received();
            return all.size() > from && all.back().id == msg::cReqUpdateTicket;
        }, 100)) << server.failure();
        auto all = server.received();
        std::vector<test::FakeGameServer::Received> out(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
        if (!out.empty()) out.pop_back();
        return out;
    }

    std::vector<std::string> alerts() const {
        std::vector<std::string> out;
        for (const auto& v : app::NetClient->m_alertListAlert.asList()) out.push_back(v.toString());
        return out;
    }

    std::unique_ptr<plat::test::FakeWorld> world;
};
