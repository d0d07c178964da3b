// The local test server's corner HUD: default shortcuts until the role saves its own, the
// pushes after the entry report, the pet summon and recall, the red packet's answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native/world_constants.h"
#include "protocol/message_table.h"
#include "tools/devserver/world.h"

namespace {

using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;

// Rewinds each message before reading its id, so the same vector can be passed here and to
// pushTypes in either order. It leaves the messages just past the id.
std::vector<uint16_t> kindsOf(std::vector<ByteArray>& out) {
    std::vector<uint16_t> kinds;
    for (auto& a : out) {
        a.rewind();
        kinds.push_back(a.readUShort());
    }
    return kinds;
}

// Lists the script pushes' types in order of sending and skips the other messages.
std::vector<std::string> pushTypes(std::vector<ByteArray>& out) {
    std::vector<std::string> types;
    for (auto& a : out) {
        a.rewind();
        if (a.readUShort() == msg::cNotifyPushLuaTable) types.push_back(a.readString());
    }
    return types;
}

// Builds a request as the server reads it: the id, then whatever fill writes, rewound to the start
// so that handle does not begin at the end.
ByteArray request(uint16_t id, const std::function<void(ByteArray&)>& fill) {
    ByteArray b;
    b.writeShort(id);
    fill(b);
    b.rewind();
    return b;
}

std::vector<ByteArray> script(World& world, Session& s, const std::string& path, const std::string& text) {
    auto b = request(msg::cReqPushLuaTable, [&](ByteArray& r) {
        r.writeString(path);
        r.writeString(text);
    });
    return world.handle(s, b);
}

size_t count(const std::vector<uint16_t>& kinds, uint16_t id) { return size_t(std::count(kinds.begin(), kinds.end(), id)); }

// The tests own their World and pass it in, so a role can leave its saved state there and enter
// again, while separate tests share nothing through it.
class DevserverCornerHud : public ::testing::Test {
protected:
    Session enter(World& world, const std::string& account) {
        // Adds the role on the account's first entry only. A second call with the same account
        // re-enters the existing role, with what it has saved.
        if (!world.roles(account)) {
            devserver::Role r;
            r.name = account + "角色";
            world.addRole(account, r);
        }
        Session s;
        auto auth = request(msg::cReqAuthenticate, [&](ByteArray& b) {
            b.writeInt(101);
            b.writeString("ticket-" + account);
            b.writeInt(0);
            b.writeInt(1);
            b.writeString("");
        });
        world.handle(s, auth);
        auto e = request(msg::cReqEnterGame, [&](ByteArray& b) {
            b.writeString(account + "角色");
            // The entry must quote the seed held for the role, so it is taken from the world, not
            // made up here.
            b.writeString(world.roles(account)->front().seed);
        });
        // Replaced on every entry: after a second enter() the first entry's messages are gone.
        entered = world.handle(s, e);
        return s;
    }
    std::vector<ByteArray> entered;
};

TEST_F(DevserverCornerHud, DefaultShortcutsGoOutUntilTheRoleSavesItsOwn) {
    World world;
    Session s = enter(world, "cora");
    EXPECT_EQ(count(kindsOf(entered), msg::cNotifyLoadShortcut), 2u);  // the saved set, then the defaults
    auto types = pushTypes(entered);
    EXPECT_EQ(std::count(types.begin(), types.end(), "equippreview"), 1);
    auto save = request(msg::cReqSaveShortcut, [](ByteArray& b) {
        b.writeInt(1);
        b.writeInt(5);
        b.writeInt(2);
        b.writeInt(104);
    });
    world.handle(s, save);
    // Entering again fills entered afresh. One load now arrives where there were two, because a
    // saved set keeps the defaults from following it.
    enter(world, "cora");
    EXPECT_EQ(count(kindsOf(entered), msg::cNotifyLoadShortcut), 1u);
}

TEST_F(DevserverCornerHud, TheEntryReportBringsTheDarkHallAndTheRedPacket) {
    World world;
    Session s = enter(world, "dora");
    auto out = script(world, s, "player.onClientData", R"({"actionid":"enterGame"})");
    auto types = pushTypes(out);
    EXPECT_EQ(std::count(types.begin(), types.end(), "weiZhiAnDian"), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), "showhongbao"), 1);
    auto opened = script(world, s, "npc.hongbao.openHongBao", R"({"visible":true})");
    EXPECT_EQ(count(kindsOf(opened), msg::cNotifyAlert), 1u);
    // Compares the whole list, so the opening must bring this push once and no other.
    EXPECT_EQ(pushTypes(opened), (std::vector<std::string>{"showhongbao"}));
}

TEST_F(DevserverCornerHud, ThePetComesOnceAndGoesOnRecall) {
    World world;
    Session s = enter(world, "emma");
    auto summon = script(world, s, "gui.PanelBaiHu.handlePanelData", R"({"actionid":"zhaohuan","params":{}})");
    EXPECT_EQ(count(kindsOf(summon), msg::cNotifyGhostEnter), 1u);
    // The pet is already out, so the repeated summon must not bring a second ghost.
    auto again = script(world, s, "gui.PanelBaiHu.handlePanelData", R"({"actionid":"zhaohuan","params":{}})");
    EXPECT_EQ(count(kindsOf(again), msg::cNotifyGhostEnter), 0u);
    // The recall follows a refused second summon, so it also shows that the refusal left the first
    // pet in place.
    auto recall = script(world, s, "gui.PanelBaiHu.handlePanelData", R"({"actionid":"reqZhaoHui","params":{}})");
    EXPECT_EQ(count(kindsOf(recall), msg::cNotifyGhostLeave), 1u);
}

}  // namespace
