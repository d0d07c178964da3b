// The message table and the client's handler table agree: every kind the server sends
// has a handler or is listed here as not handled yet. Building a group removes its kinds
// from the list, so the gap stays visible and shrinks.
#include "src/app/net/handler_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/net/character.h"
#include "src/app/net/net_client.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

using namespace plat::msg;

const std::set<std::string> kNotHandledYet = {
};

// The native world layer's own kinds: it reads them itself, the client has no handler.
const std::set<std::string> kReadByTheWorldLayer = {
    "cResWalkStep",      "cNotifyGhostEnter", "cNotifyGhostLeave", "cNotifyGhostStep",
    "cNotifyGhostTurn",  "cNotifyGhostAction", "cNotifyGhostDie",  "cNotifyGhostAttr",
    "cNotifyGroundItem", "cNotifyBuffDef",    "cNotifyGhostStatus",
};

void noop(NetClientImpl&, plat::ByteArray&) {}
void other(NetClientImpl&, plat::ByteArray&) {}

TEST(HandlerTable, RefusesWhatCannotBeAHandlerRow) {
    plat::log::setSink([](std::string_view) {});
    struct Case {
        const char* label;
        uint16_t id;
        MsgHandler handler;
        bool added;
    } const cases[] = {
        {"a notice", cNotifyMapEnter, noop, true},
        {"the same id again", cNotifyMapEnter, other, false},
        {"a request the client sends", cReqAuthenticate, noop, false},
        {"an id outside the message table", 65535, noop, false},
        {"no handler", cResAuthenticate, nullptr, false},
    };
    HandlerTable table;
    for (const auto& c : cases) EXPECT_EQ(table.add(c.id, c.handler, "test"), c.added) << c.label;
    plat::log::setSink(nullptr);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.find(cNotifyMapEnter), noop);
    EXPECT_EQ(table.find(65535), nullptr);
    EXPECT_EQ(table.find(0), nullptr);
}

TEST(HandlerTable, AGroupWithADuplicateRowIsRefused) {
    plat::log::setSink([](std::string_view) {});
    HandlerTable table;
    MessageGroup first{"first", {{cResAuthenticate, noop}}};
    MessageGroup second{"second", {{cResEnterGame, noop}, {cResAuthenticate, other}}};
    EXPECT_TRUE(table.addGroup(first));
    EXPECT_FALSE(table.addGroup(second));
    plat::log::setSink(nullptr);
    EXPECT_EQ(table.find(cResAuthenticate), noop);  // the first owner keeps it
    EXPECT_EQ(table.find(cResEnterGame), noop);
}

TEST(HandlerTable, TheClientsGroupsRegisterWithoutAConflict) {
    HandlerTable table;
    for (const MessageGroup* group : messageGroups()) EXPECT_TRUE(table.addGroup(*group)) << group->name;
}

// The most frequent kinds are called without the table only while the table holds the
// very handlers called then.
TEST(HandlerTable, TheFrequentKindsAreCalledDirectlyOnlyForTheirOwnHandlers) {
    HandlerTable full;
    for (const MessageGroup* group : messageGroups()) full.addGroup(*group);
    EXPECT_TRUE(holdsFrequentHandlers(full));
    HandlerTable empty;
    EXPECT_FALSE(holdsFrequentHandlers(empty));
    HandlerTable otherHp;
    otherHp.add(cNotifyHPMPChange, noop, "test");
    plat::log::setSink([](std::string_view) {});  // the group's own row is refused
    for (const MessageGroup* group : messageGroups()) otherHp.addGroup(*group);
    plat::log::setSink(nullptr);
    EXPECT_FALSE(holdsFrequentHandlers(otherHp));
}

TEST(HandlerTable, EveryServerKindIsHandledOrListedAsNotHandledYet) {
    HandlerTable table;
    for (const MessageGroup* group : messageGroups()) table.addGroup(*group);
    for (const auto& kind : plat::messageKinds()) {
        const std::string name(kind.name);
        if (kind.dir == plat::MsgDir::ToServer) {
            EXPECT_FALSE(kNotHandledYet.count(name)) << name << " is a request, not a kind to handle";
            continue;
        }
        if (kReadByTheWorldLayer.count(name)) {
            EXPECT_FALSE(table.handles(kind.id)) << name << " belongs to the world layer";
            continue;
        }
        bool handled = table.handles(kind.id);
        bool listed = kNotHandledYet.count(name) != 0;
        EXPECT_TRUE(handled || listed) << name << " has no handler and is not listed as not handled yet";
        EXPECT_FALSE(handled && listed) << name << " is handled now: take it off the list";
    }
    for (const auto& name : kNotHandledYet) EXPECT_TRUE(plat::findMessage(name)) << name << " is not a message kind";
}

}  // namespace
}  // namespace app
