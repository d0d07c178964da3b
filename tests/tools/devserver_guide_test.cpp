// The local test server's guide and notices: the shortcut-setup guide once per role, the
// teleport countdown after the main task's tips, the function-open card at the first
// level-up, and a notice of every placement on entering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/hud_menu_feature.h"
#include "tools/devserver/world.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/world_feature.h"

namespace {

using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;

// Checks guide steps, one-time notices, a teleport and a mailbox by sending requests to a world
// built in each test. pushTypes reduces a reply to the types of its script pushes, in order;
// notices and other messages are read by hand, field after field behind the id. The fixture's
// enter creates and enters a prepared role and keeps that entry's messages in entered. Many
// announcements are due only once, so the order of entries and requests within a test is part of
// what is checked.
std::vector<std::string> pushTypes(std::vector<ByteArray>& out) {
    std::vector<std::string> found;
    for (auto& a : out) {
        a.rewind();
        if (a.readUShort() == msg::cNotifyPushLuaTable) found.push_back(a.readString());
    }
    return found;
}

std::vector<ByteArray> script(World& world, Session& session, const std::string& path, const std::string& text) {
    return devserver_test::scriptRequest(world, session, path, text);
}

class DevserverGuide : public ::testing::Test {
protected:
    // An empty role name stands for the account name with a suffix. The mailbox test passes an
    // explicit name, because there the name selects the scenario.
    Session enter(World& world, const std::string& account, const std::string& role = "") {
        Session s;
        entered = devserver_test::enterWithNewRole(world, s, account, role.empty() ? account + "角色" : role);
        return s;
    }
    std::vector<ByteArray> entered;
};

TEST_F(DevserverGuide, TheShortcutGuideStartsOncePerRoleAndEndsWithItsScreen) {
    World world;
    Session s = enter(world, "gina");
    const std::string open = R"({"actionid":"onPanelOpen","pName":"panel_quickset"})";
    const std::string close = R"({"actionid":"onPanelClose","pName":"panel_quickset"})";
    auto first = script(world, s, "gui.moduleGuide.checkGuide", open);
    EXPECT_EQ(pushTypes(first), std::vector<std::string>{"guide"});
    auto closed = script(world, s, "gui.moduleGuide.checkGuide", close);
    EXPECT_EQ(pushTypes(closed), std::vector<std::string>{"endGuide"});
    // Closing the screen does not arm the guide again: the request that brought it at first now
    // brings no push at all.
    auto again = script(world, s, "gui.moduleGuide.checkGuide", open);
    EXPECT_TRUE(pushTypes(again).empty());
    auto other = script(world, s, "gui.moduleGuide.checkGuide", R"({"actionid":"onPanelOpen","pName":"menu_bag"})");
    EXPECT_TRUE(pushTypes(other).empty());
}

TEST_F(DevserverGuide, TasksTipsLevelUpAndEnteringBringTheirAnnouncements) {
    World world;
    Session s = enter(world, "hugo");
    size_t alerts = 0;
    for (auto& a : entered) {
        a.rewind();
        if (a.readUShort() != msg::cNotifyAlert) continue;
        ++alerts;
        // Two integers precede a notice's text and must be read first.
        a.readInt();
        a.readInt();
        // A new role's bag holds a few items: nothing may call it full.
        EXPECT_EQ(a.readString().find("背包已满"), std::string::npos);
    }
    EXPECT_GE(alerts, 4u);  // one per placement but the gift's, the welcome among them
    auto tips = script(world, s, "task.task1000.reqTaskTips", "");
    // Only the last push is compared, so the task may send any number of its own before openTips.
    EXPECT_EQ(pushTypes(tips).back(), "openTips");
    auto up = script(world, s, "player.levelUp", "");
    EXPECT_EQ(pushTypes(up).back(), "showFun");
    auto upAgain = script(world, s, "player.levelUp", "");
    // Other pushes may still accompany a second level-up; just the card must not return.
    for (const auto& t : pushTypes(upAgain)) EXPECT_NE(t, "showFun");
    auto done = script(world, s, "map.kingjia.onDoneGuide", R"({"guideType":"slideOut"})");
    // The client's report that a guide is done gets no message of any kind, not merely no push.
    EXPECT_TRUE(done.empty());
}

// The gift notice greets a role the player made, on its first entry only; a prepared
// role never sees it.
TEST_F(DevserverGuide, TheGiftNoticeComesOnceToARoleThePlayerMade) {
    World world;
    // Takes the messages by value, so temporaries can be passed and a named reply such as first
    // stays usable for the gains check afterwards.
    auto gifts = [](std::vector<ByteArray> out) {
        size_t n = 0;
        for (auto& a : out) {
            a.rewind();
            if (a.readUShort() != msg::cNotifyAlert) continue;
            a.readInt();
            a.readInt();
            n += a.readString().find("新手礼包") != std::string::npos;
        }
        return n;
    };
    Session s;
    EXPECT_EQ(gifts(devserver_test::enterWithNewRole(world, s, "made", "旧角色")), 0u) << "a prepared role";
    Session player;
    // Enters with the account alone. The creation request below carries a role name and two
    // numbers but no account, so the server has to take the account from this session.
    devserver_test::enterRole(world, player, "newbie", "");
    ByteArray create;
    create.writeShort(msg::cReqCreateCharacter);
    create.writeString("新角色");
    create.writeInt(100);
    create.writeInt(200);
    create.rewind();
    ASSERT_FALSE(world.handle(player, create).empty());
    ASSERT_TRUE(world.roles("newbie"));
    auto first = devserver_test::enterRole(world, player, "newbie", "新角色");
    EXPECT_EQ(gifts(first), 1u) << "the first entry";
    // Its gains wait for the entry report its client sends once the HUD stands, and come once.
    auto gains = [](std::vector<ByteArray> out) {
        std::vector<std::string> texts;
        for (auto& a : out) {
            a.rewind();
            if (a.readUShort() != msg::cNotifyAlert) continue;
            a.readInt();
            a.readInt();
            const std::string text = a.readString();
            // Keeps just these two texts, in the order they arrive, so the entry's other notices
            // do not disturb the comparison.
            if (text == "沙巴克城主已诞生" || text == "获得经验500") texts.push_back(text);
        }
        return texts;
    };
    EXPECT_TRUE(gains(first).empty());
    const std::string report = R"({"actionid":"enterGame"})";
    EXPECT_EQ(gains(script(world, player, "player.onClientData", report)),
              (std::vector<std::string>{"沙巴克城主已诞生", "获得经验500"}));
    // A repeated report brings neither text, so sending it twice does not announce the gains
    // twice.
    EXPECT_TRUE(gains(script(world, player, "player.onClientData", report)).empty());
    // A fresh session for the same account and role stands for a later login. The gift is then
    // absent, and both gains come with the entry itself, with no report needed.
    Session again;
    auto next = devserver_test::enterRole(world, again, "newbie", "新角色");
    EXPECT_EQ(gifts(next), 0u) << "the next entry";
    EXPECT_EQ(gains(next).size(), 2u) << "the next entry has them on entering";
}

// The countdown's teleport: the role lands in the field, the main task passes the step
// that asks for the gesture guide, and that guide comes once per role.
TEST_F(DevserverGuide, TheCountdownsTeleportMovesTheRoleAndBringsTheGestureGuideOnce) {
    // The resource root is set before the World is built and put back right after, so this world
    // is constructed with the source tree's files and later tests find the usual root again.
    devserver::WorldFeature::resourceRoot() = std::string(SOURCE_ROOT) + "/res";
    World world;
    devserver::WorldFeature::resourceRoot() = "res";
    auto* field = static_cast<devserver::WorldFeature*>(world.feature("world"));
    // Stops the test on a missing or unready feature, before the pointer is used for the places
    // below.
    ASSERT_TRUE(field && field->ready());
    Session s = enter(world, "ivan");
    // An unknown id is tried first, while the role still stands in v001, so staying there can be
    // told from the move to v002.
    auto wrong = script(world, s, "player.reqDirectFly", R"({"flyId":7})");
    EXPECT_EQ(field->placeOf(s.role)->map, "v001") << "an unknown teleport moves nobody";
    auto fly = script(world, s, "player.reqDirectFly", R"({"flyId":1})");
    EXPECT_EQ(field->placeOf(s.role)->map, "v002");
    EXPECT_EQ(pushTypes(fly), std::vector<std::string>{"showGestureGuide"});
    int questState = 0;
    for (auto& a : fly) {
        a.rewind();
        // The task id is read only after the message id has matched, because the condition
        // short-circuits. One integer is skipped before the state, and the last change of task
        // 1000 wins.
        if (a.readUShort() != msg::cNotifyTaskChange || a.readInt() != 1000) continue;
        a.readInt();
        questState = a.readInt();
    }
    // questState starts at 0, so this also fails when no change of task 1000 was sent.
    EXPECT_GT(questState, 100550);
    auto again = script(world, s, "player.reqDirectFly", R"({"flyId":1})");
    EXPECT_TRUE(pushTypes(again).empty());
}

// The `mailfull` scenario's role finds 25 mails; deleting one leaves 24. Others keep theirs.
TEST_F(DevserverGuide, TheFullMailboxRoleHasTwentyFiveMails) {
    World world;
    // Returns the number that follows the id in the first reply, or -1 when nothing came back. The
    // session is taken by reference because the world handles the request on it.
    auto mails = [&](Session& s) {
        ByteArray b;
        b.writeShort(msg::cReqGetMails);
        b.rewind();
        auto out = world.handle(s, b);
        if (out.empty()) return -1;
        out[0].rewind();
        out[0].readUShort();
        return out[0].readInt();
    };
    Session other = enter(world, "jill");
    const int usual = mails(other);
    EXPECT_LT(usual, devserver::kMailFullCount);
    Session s = enter(world, "kate", devserver::kMailFullRole);
    EXPECT_EQ(mails(s), devserver::kMailFullCount);
    ByteArray del;
    del.writeShort(msg::cReqDeleteMail);
    del.writeInt(0);
    del.writeString("full1");
    del.rewind();
    auto deleted = world.handle(s, del);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(mails(s), devserver::kMailFullCount - 1);
    // Both roles live in one world, so an unchanged count for jill shows that kate's deletion
    // touched her own mailbox only.
    EXPECT_EQ(mails(other), usual);
}

}  // namespace
