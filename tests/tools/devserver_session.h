// One connection to the in-process test server, as the tests of its features drive it:
// a role made for the account, logged in and entered; script requests sent on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"

namespace devserver_test {

// Logs the session in as `account` and enters its role `roleName`; the answers to the
// enter.
inline std::vector<plat::ByteArray> enterRole(devserver::World& world, devserver::Session& session,
                                              const std::string& account, const std::string& roleName) {
    plat::ByteArray auth;
    auth.writeShort(plat::msg::cReqAuthenticate);
    auth.writeInt(101);
    auth.writeString("ticket-" + account);
    auth.writeInt(0);
    auth.writeInt(1);
    auth.writeString("");
    auth.rewind();
    world.handle(session, auth);
    plat::ByteArray e;
    e.writeShort(plat::msg::cReqEnterGame);
    e.writeString(roleName);
    if (const auto* roles = world.roles(account))
        for (const auto& r : *roles)
            if (r.name == roleName) e.writeString(r.seed);
    e.rewind();
    return world.handle(session, e);
}

// Gives `account` the role `roleName`, logs the session in and enters that role; the
// answers to the enter.
inline std::vector<plat::ByteArray> enterWithNewRole(devserver::World& world, devserver::Session& session,
                                                     const std::string& account, const std::string& roleName) {
    devserver::Role r;
    r.name = roleName;
    world.addRole(account, r);
    return enterRole(world, session, account, roleName);
}

// A world whose features read the maps of the source tree.
class DevserverWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::WorldFeature::resourceRoot() = std::string(SOURCE_ROOT) + "/res";
        world = std::make_unique<devserver::World>();
    }
    void TearDown() override { devserver::WorldFeature::resourceRoot() = "res"; }

    std::unique_ptr<devserver::World> world;
};

// A script-channel request and the server's answers to it.
inline std::vector<plat::ByteArray> scriptRequest(devserver::World& world, devserver::Session& session,
                                                  const std::string& path, const std::string& text) {
    plat::ByteArray b;
    b.writeShort(plat::msg::cReqPushLuaTable);
    b.writeString(path);
    b.writeString(text);
    b.rewind();
    return world.handle(session, b);
}

// The answers to a script-channel request read back: each push as (type, decoded body)
// and each notice as ("notice", its text), in order.
inline std::vector<std::pair<std::string, plat::Value>> scriptAnswers(devserver::World& world,
                                                                      devserver::Session& session,
                                                                      const std::string& path, const std::string& text) {
    std::vector<std::pair<std::string, plat::Value>> out;
    for (auto& a : scriptRequest(world, session, path, text)) {
        a.rewind();
        const uint16_t id = a.readUShort();
        if (id == plat::msg::cNotifyPushLuaTable) {
            std::string type = a.readString();
            a.readInt();
            out.emplace_back(type, plat::Value::fromJson(a.readString()).value_or(plat::Value()));
        } else if (id == plat::msg::cNotifyAlert) {
            a.readInt();
            a.readInt();
            out.emplace_back("notice", plat::Value(a.readString()));
        }
    }
    return out;
}

}  // namespace devserver_test
