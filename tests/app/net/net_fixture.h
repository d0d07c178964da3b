// Shared set-up of the network client tests: a fresh director, client state and
// NetClient, a fake server, and a recorder of bus events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/native_alert.h"
#include "platform/core/scene.h"
#include "protocol/message_table.h"
#include "platform/net/socket_manager.h"
#include "src/app/game.h"
#include "src/app/net/host_link.h"
#include "src/app/net/net_client.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/net_host_records.h"

namespace msg = plat::msg;

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Director::instance().reset();
        plat::SocketManager::instance().stopSocket();
        app::game = app::Game();
        app::net_host::records().clear();
        plat::NativeAlert::instance().reset();
        events.clear();
        app::createNetClient();
        scene = plat::Scene::create();
        plat::Director::instance().runWithScene(scene);
        plat::Director::instance().step(1);
    }
    void TearDown() override {
        plat::SocketManager::instance().stopSocket();
        app::destroyNetClient();
        plat::Director::instance().reset();
    }

    // Records every event of `name` (the bus is cleared by init, so record again after).
    void record(const std::string& name) {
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

    // Connects with `type` and waits for the connection (the server accepts it with its
    // first scripted step, or with an explicit accept()).
    bool connectTo(int type = 0) {
        app::NetClient->connect("127.0.0.1", server.port(), type);
        return server.pumpUntil([] { return app::NetClient->_connected; });
    }

    test::FakeGameServer server;
    std::vector<plat::Value> events;
    std::shared_ptr<plat::Scene> scene;
};
