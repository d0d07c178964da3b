// One connection to the in-process test server, as the tests of its features drive it:
// a role made for the account, logged in and entered; script requests sent on it.
#pragma once

#include <string>
#include <vector>

#include "protocol/message_table.h"
#include "tools/devserver/world.h"

namespace devserver_test {

// Gives `account` the role `roleName`, logs the session in and enters that role; the
// answers to the enter.
inline std::vector<plat::ByteArray> enterWithNewRole(devserver::World& world, devserver::Session& session,
                                                     const std::string& account, const std::string& roleName) {
    devserver::Role r;
    r.name = roleName;
    world.addRole(account, r);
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
    e.writeString(r.name);
    e.writeString(world.roles(account)->front().seed);
    e.rewind();
    return world.handle(session, e);
}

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

}  // namespace devserver_test
